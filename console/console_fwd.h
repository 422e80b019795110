// The console by name only, for headers that take a Console& and pass it on:
// they need not rebuild, nor make their users rebuild, with every change to
// the console's own header.
#pragma once

namespace pacemark {

class Console;

}  // namespace pacemark
