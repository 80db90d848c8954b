// SPDX-License-Identifier: MIT
#include "gui/Form2.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/HelpContexts.h"
#include "gui/DialogParts.h"
#include "gui/Splash.h"

namespace ribcraft {

// Static, so the lines can be read without building the box; the constructor joins them with
// newlines into one label.
QStringList Form2::aboutLines() {
    return {" Ribcraft Version 1.0", "Airfoil design and analysis", "Wing-rib templates"};
}

// A modal box: OK accepts it. The layout is sized with adjustSize before CentreOverParent, so the
// centring works from the box's final size.
Form2::Form2(QWidget* parent) : QDialog(parent) {
    setObjectName("Form2");
    setWindowTitle("About");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(aboutLines().join('\n'), this);
    label->setObjectName("Label1");
    layout->addWidget(label);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    DialogKeys(this, HelpContents, 1);
    adjustSize();
    CentreOverParent(this);
}

} // namespace ribcraft
