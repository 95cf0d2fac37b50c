// The About box: the game's icon at the left, its name, build name and release number and a line
// on the game and its licence in the middle, and OK, the default button, at the top right.
#include "app/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "platform/qt_platform.h"
#include "presentation/title_bar.h"
#include "vellumio_version.h"

namespace vellumio {

// The title bar names the same build as the About box and --version.
static_assert(kVersionText.ends_with(kBuildName));

QIcon gameIcon() {
    return QIcon(QPixmap::fromImage(readPng(QStringLiteral(":/icons/vellumio.png"))));
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Vellumio"));
    setModal(true);
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(gameIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(new QLabel(QString::fromLatin1(kVersionLine), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("A drawing puzzle: copy the model, stroke by "
                                                "stroke. Free software under the MIT License."),
                                 this),
                      1, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setHorizontalSpacing(16);
    setFixedSize(sizeHint().expandedTo(QSize(360, 90)));
}

}  // namespace vellumio
