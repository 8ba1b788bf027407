// The main window through its own interfaces and the user's path, offscreen.
#include <gtest/gtest.h>

#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"

namespace symvar::testing {
namespace {

TEST(SymvarMainForm, WindowCarriesTheClassAndCaptionTheSchematicEditorLooksFor) {
  TSymvarScenario s;
  EXPECT_EQ(s.Form().objectName().toStdString(), "TfrmMain");
  EXPECT_EQ(s.Form().windowTitle().toStdString(), "Symvar2.0");
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), -1);
}

}  // namespace
}  // namespace symvar::testing
