/*
 * Moves the message into the exception, which then owns it.
 */
#include "comlib/comlib_excpt.h"

#include <utility>

namespace comlib {

comlib_excpt::comlib_excpt(std::string message) : message_(std::move(message)) {}

comlib_excpt::~comlib_excpt() = default;

}  // namespace comlib
