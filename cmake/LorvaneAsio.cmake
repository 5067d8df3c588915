# Boost.Asio, settled once for the whole build: Boost 1.74's Asio does not compile
# under C++20 with its coroutine support on, and we do not use it.
find_package(Boost 1.74 REQUIRED)
add_library(lorvane_asio INTERFACE)
add_library(lorvane::asio ALIAS lorvane_asio)
target_link_libraries(lorvane_asio INTERFACE Boost::headers Threads::Threads)
target_compile_definitions(lorvane_asio INTERFACE
  BOOST_ASIO_DISABLE_CO_AWAIT
  BOOST_ASIO_NO_DEPRECATED)
