#pragma once
// The known-fault marker of the schematic editor's scenarios: the same marker as
// the board editor's (SCENARIO_KNOWN_FAULT("words", body)). While the body fails
// the test passes and notes the fault; once it passes the test fails and asks for
// the marker to be taken off.
#include "board/editor/testing/KnownFault.h"
