// Whether a part's answer file holds what a timed run left, asked of the log
// before Learning Mode saves over it.
#pragma once

#include <string_view>

#include "attempts/attempt_store.h"

namespace pacemark::attempts {

// The part's latest attempt that saves answers (not a practice) is a Testing
// Mode one that keyed a response.
bool answers_from_timed_attempt(const AttemptStore& store, std::string_view part);

}  // namespace pacemark::attempts
