// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class CAboutDlg;
}

// The about box: the program's icon and name, a legal line and its version.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  // `versionText` is the settings store's version text ("1.11" for 1.1.1.0).
  CAboutDlg(const std::string& versionText, QWidget* parent = nullptr);
  ~CAboutDlg() override;

  QString VersionLine() const;

 private:
  std::unique_ptr<Ui::CAboutDlg> ui_;
};
