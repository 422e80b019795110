// The program's control by name only, for headers that take a
// ProgramControl& and pass it on: a program's entry and its main need not
// rebuild with every change to the control's own header.
#pragma once

namespace pacemark {

class ProgramControl;

}  // namespace pacemark
