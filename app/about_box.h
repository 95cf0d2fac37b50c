// The About box: the application icon, the version, and a line of our own.
#pragma once

#include <QDialog>
#include <QIcon>

namespace vellumio {

// The game's icon, from the PNG in the resources.
QIcon gameIcon();

class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace vellumio
