#include "schematic/editor/dialogs/tests/DialogFixture.h"
