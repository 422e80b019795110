// The main routine of every deliverable: checks that it runs on a terminal,
// takes the terminal over, runs the program and gives the terminal back on
// every way out.
#pragma once

#include <functional>
#include <string_view>

#include "console/console_fwd.h"
#include "control/program_control_fwd.h"

namespace pacemark {

int run_program(std::string_view name, const std::function<void(Console&, ProgramControl&)>& entry);

}  // namespace pacemark
