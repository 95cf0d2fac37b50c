// The About box: the application icon, the version, and a line of our own.
#pragma once

#include <QDialog>
#include <QIcon>

namespace vellumio {

// The game's icon, read as PNG and nothing else: left to find the format, Qt loads every image
// format plugin it has (SVG, JPEG, GIF, ICO and their libraries) to ask whether the file is theirs.
QIcon gameIcon();

class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace vellumio
