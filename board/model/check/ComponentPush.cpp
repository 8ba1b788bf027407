// Pushing components aside when a moved component comes too close to them.

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/PushRecords.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {}  // namespace board
