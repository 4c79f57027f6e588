#pragma once
// Level lists as the command line writes them: numbers and ranges joined by commas,
// "1-170,501,505-509". Each level appears once, in the order first given.
#include <string>
#include <vector>

namespace wallward {

// Fills `levels`, or names the bad part in `error` and returns false.
bool ParseLevelList(const std::string& text, std::vector<int>& levels, std::string& error);

}  // namespace wallward
