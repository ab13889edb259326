#include "src/lib/startup/run.hpp"

// The executable's entry: everything happens in run.
static void main_entry() { tembrio::run(); }

int main() { main_entry(); }
