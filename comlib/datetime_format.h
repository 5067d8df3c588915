// Date-time patterns such as "YYMMDDHHMMSSW": compiled once into a list of field
// matchers, then used to write a date and time as text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comlib/datetime_matchers.h"

namespace comlib {

// Raised by compile_format for a pattern that breaks the field rules.
class bad_fmt {};

using format_list = std::vector<std::shared_ptr<matcher>>;

// Letters in either case. Fields come in the order year (YY or YYYY), month (MM),
// day (DD), hour (HH), minute (MM), second (SS), weekday (W); before each field and
// after the weekday a run of "*", a run of other characters (a delimiter) and
// another run of "*" may stand. The pattern may stop after any field; anything
// after the weekday's trailer is ignored. out is replaced only on success.
void compile_format(format_list& out, const std::string& pattern);

// Writes value with every matcher of list in turn; out receives the text and is
// returned.
std::string& format_datetime(const datetime& value, const format_list& list, std::string& out);

}  // namespace comlib
