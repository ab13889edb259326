#pragma once
// What the running instance does with the command line of a later start of the program.
#include <string>
#include <vector>

#include "fw/app.hpp"

namespace tembrio {

// On the main thread, once per forwarded launch: the deep link (if the launch is one), the main window to
// the front, then the calendar files the launch names.
void handle_second_instance(fw::AppHandle& app, const std::vector<std::string>& arguments,
                            const std::string& working_directory);

}  // namespace tembrio
