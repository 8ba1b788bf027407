/*
 * Checks which label captions count as carrying a keyboard mnemonic, and that such labels get the
 * control beside them as buddy once their window shows. The second test installs the binder on the
 * application, builds one dialog mixing grid, form and row layouts, and compares buddies after
 * showing it. The binder must be installed before the dialog is shown.
 */
#include "platform/qt/LabelMnemonics.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include "platform/qt/tests/QtTestApp.h"

namespace {

TEST(LabelMnemonics, WhatCountsAsAMnemonic) {
  // An ampersand counts only when a caption character follows it: in "&&&Name" the first two make
  // a literal ampersand and the third marks the N, while a blank or the end of the text after it
  // marks nothing.
  const struct {
    const char* text;
    bool mnemonic;
  } cases[] = {{"&Designator", true}, {"C&omment", true},        {"Errors & Warnings", false},
               {"Fish && Chips", false}, {"&&&Name", true},       {"Name", false},
               {"Ends &", false},       {"", false}};
  for (const auto& c : cases) EXPECT_EQ(platform::HasMnemonic(QString::fromUtf8(c.text)), c.mnemonic) << c.text;
}

TEST(LabelMnemonics, LabelsTakeTheControlBesideThemWhenTheWindowShows) {
  EnsureQtApp();
  platform::InstallLabelMnemonicBinder(*QApplication::instance());
  QDialog dialog;
  auto* outer = new QVBoxLayout(&dialog);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  auto* gridLabel = new QLabel("&Name", &dialog);
  auto* gridEdit = new QLineEdit(&dialog);
  grid->addWidget(gridLabel, 0, 0);
  grid->addWidget(gridEdit, 0, 1);
  auto* plainLabel = new QLabel("Errors & Warnings", &dialog);
  auto* plainEdit = new QLineEdit(&dialog);
  grid->addWidget(plainLabel, 1, 0);
  grid->addWidget(plainEdit, 1, 1);
  auto* aloneLabel = new QLabel("&Alone", &dialog);  // nothing beside it
  grid->addWidget(aloneLabel, 2, 0);
  auto* form = new QFormLayout;
  outer->addLayout(form);
  auto* formLabel = new QLabel("&Value", &dialog);
  auto* formEdit = new QLineEdit(&dialog);
  // The overload taking a label widget leaves the buddy unset; the one taking a string would set
  // it itself and prove nothing about the binder.
  form->addRow(formLabel, formEdit);
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  auto* rowLabel = new QLabel("&Path", &dialog);
  auto* rowEdit = new QLineEdit(&dialog);
  row->addWidget(rowLabel);
  row->addWidget(rowEdit);
  // A plain container stands beside its label, so the buddy expected is the edit inside it.
  auto* rowOfControls = new QWidget(&dialog);
  auto* inner = new QHBoxLayout(rowOfControls);
  auto* innerEdit = new QLineEdit(rowOfControls);
  inner->addWidget(innerEdit);
  auto* containerLabel = new QLabel("&Lib Ref", &dialog);
  grid->addWidget(containerLabel, 4, 0);
  grid->addWidget(rowOfControls, 4, 1);
  auto* keptLabel = new QLabel("&Kept", &dialog);
  auto* keptTarget = new QLineEdit(&dialog);
  keptLabel->setBuddy(keptTarget);
  grid->addWidget(keptLabel, 3, 0);
  // This edit sits beside a label that already has a buddy, so replacing an explicit choice would
  // fail the test.
  grid->addWidget(new QLineEdit(&dialog), 3, 1);

  EXPECT_EQ(gridLabel->buddy(), nullptr);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(gridLabel->buddy(), gridEdit);
  EXPECT_EQ(formLabel->buddy(), formEdit);
  EXPECT_EQ(rowLabel->buddy(), rowEdit);
  EXPECT_EQ(plainLabel->buddy(), nullptr);
  EXPECT_EQ(aloneLabel->buddy(), nullptr);
  EXPECT_EQ(keptLabel->buddy(), keptTarget);
  EXPECT_EQ(containerLabel->buddy(), innerEdit);
}

}  // namespace
