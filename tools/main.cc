// tallyhawk: the companion command-line tool (see dispatcher.h).
#include <iostream>
#include <string>
#include <vector>

#include "dispatcher.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tallyhawk::tools::RunTool(args, std::cout, std::cerr);
}
