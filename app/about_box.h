// The About box: the application icon, the version, and a line of our own.
#pragma once

#include <QDialog>

namespace vellumio {

class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace vellumio
