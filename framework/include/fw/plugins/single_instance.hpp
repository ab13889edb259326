#pragma once
// The single-instance plugin: the first process of the program takes launches, every later one hands its
// command line and working directory over and ends with code 0 before any window exists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/app.hpp"

namespace fw::plugins {

// Runs on the main thread of the running instance, once per forwarded launch.
using SecondInstanceFn = std::function<void(AppHandle& app, const std::vector<std::string>& arguments,
                                            const std::string& working_directory)>;

std::unique_ptr<Plugin> single_instance(SecondInstanceFn on_second_instance);

}  // namespace fw::plugins
