/*
 * Passes the arguments after the program name, parsed, to the application with the standard
 * streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/app_runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ww::RunApp(ww::ParseCommandLine(args), std::cin, std::cout, std::cerr);
}
