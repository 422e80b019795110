// Stands in for the section run until it is built.
#include "test/frame.h"

namespace pacemark::testprog {

[[gnu::weak]] void run_sections(TestProgram& t) {
  end_test_run(t);
}

}  // namespace pacemark::testprog
