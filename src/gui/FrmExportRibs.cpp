// SPDX-License-Identifier: MIT
#include "gui/FrmExportRibs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialogs/HelpContexts.h"
#include "gui/DialogParts.h"
#include "gui/HelpWindow.h"
#include "gui/Splash.h"
#include "gui/WaitCursor.h"

namespace ribcraft {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QLineEdit* box(QWidget* owner, const char* name, const std::string& text, int width = 70) {
    auto* edit = new QLineEdit(q(text), owner);
    edit->setObjectName(name);
    edit->setMaximumWidth(width);
    return edit;
}

} // namespace

// The model starts from the source's section, and the previous use's values are laid over it
// before any build function runs, because each widget takes its starting text from the model when
// it is created. The three frames, the wing-file row and the command row are stacked top to
// bottom. The window is then sized to fit and centred over its parent.
FrmExportRibs::FrmExportRibs(const RibSource& source, QWidget* parent, const RibExportModel* last)
    : QDialog(parent), m_source(source), m_model(std::make_unique<RibExportModel>(source.section)) {
    if (last) m_model->restore(*last);
    setObjectName("FrmExportRibs");
    setWindowTitle(q(m_model->caption()));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildWing());
    layout->addWidget(buildChoices());
    layout->addWidget(buildNotches());
    auto* wingRow = new QHBoxLayout;
    auto* open = new QPushButton("Open Wing…", this);
    open->setObjectName("cmdOpenWing");
    auto* save = new QPushButton("Save Wing…", this);
    save->setObjectName("cmdSaveWing");
    // With autoDefault off, focusing one of these buttons does not make it the dialog's default,
    // so pressing Enter in a box neither opens nor saves a wing.
    open->setAutoDefault(false), save->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, [this] { openWing(); });
    connect(save, &QPushButton::clicked, this, [this] { saveWing(); });
    wingRow->addWidget(open);
    wingRow->addWidget(save);
    wingRow->addStretch();
    layout->addLayout(wingRow);
    // OK runs ok(), which can leave the dialog open. Cancel goes through reject(), and Help shows
    // the rib-export page.
    layout->addLayout(CommandRow(
        this, [this] { ok(); }, [this] { reject(); }, [this] { ShowHelp(this, HelpContext, HelpExportRibs); }));
    DialogKeys(this, HelpContext, HelpExportRibs);
    adjustSize();
    CentreOverParent(this);
}

FrmExportRibs::~FrmExportRibs() = default;

// The label of each row is its box's buddy, so the label's access key moves focus to the box.
// Whether the tip box is enabled is the model's tipEnabled rule, read once here and again on every
// edit of the rib count.
QWidget* FrmExportRibs::buildWing() {
    auto* frame = new QGroupBox("Wing", this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    const RibExportModel& m = *m_model;
    m_root = box(frame, "txtRoot", m.rootText);
    m_tip = box(frame, "txtTip", m.tipText);
    m_skin = box(frame, "txtSkin", m.skinText);
    m_ribs = box(frame, "txtRibs", m.ribsText());
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Root Chord", m_root}, {"Tip Chord", m_tip}, {"Skin Thickness", m_skin}, {"Number of Ribs", m_ribs}};
    int row = 0;
    for (const auto& [label, edit] : rows) {
        auto* caption = new QLabel(label, frame);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row++, 1);
    }
    m_tip->setEnabled(m.tipEnabled());
    // textEdited fires only on user typing, not on setText. showModel's refresh therefore does not
    // come back through here, and showModel sets the tip state itself.
    connect(m_ribs, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_model->ribsTextChanged(t.toStdString());
        m_tip->setEnabled(m_model->tipEnabled());
    });
    return frame;
}

QWidget* FrmExportRibs::buildChoices() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* units = new QGroupBox("Units", row);
    units->setObjectName("Frame2");
    auto* unitRow = new QHBoxLayout(units);
    // Each entry pairs an object name with a caption. Indexes 0, 1 and 2 stand for inches,
    // centimetres and millimetres, the order readWidgets and showModel use to map back to RibUnit.
    const char* unitNames[3][2] = {{"optInches", "in"}, {"optCentimetres", "cm"}, {"optMillimetres", "mm"}};
    for (int i = 0; i < 3; ++i) {
        m_units[i] = new QRadioButton(unitNames[i][1], units);
        m_units[i]->setObjectName(unitNames[i][0]);
        unitRow->addWidget(m_units[i]);
    }
    const RibUnit unit = m_model->unit;
    // Any unit other than cm or mm checks inches. For example, Millimetres selects index 2.
    m_units[unit == RibUnit::Centimetres ? 1 : unit == RibUnit::Millimetres ? 2 : 0]->setChecked(true);
    auto* file = new QGroupBox("File", row);
    file->setObjectName("Frame3");
    auto* fileRow = new QHBoxLayout(file);
    auto* dxf = new QRadioButton("DXF", file);
    dxf->setObjectName("optDxf");
    // Only the SVG button is kept as a member. The two buttons share one group box and so are
    // exclusive, which means DXF is read simply as "not SVG".
    m_svg = new QRadioButton("SVG", file);
    m_svg->setObjectName("optSvg");
    (m_model->svg ? m_svg : dxf)->setChecked(true);
    fileRow->addWidget(dxf);
    fileRow->addWidget(m_svg);
    h->addWidget(units);
    h->addWidget(file);
    return row;
}

// A header row comes first. Then each of the RibExportModel::NotchRows notches gets grid row k+1,
// holding its check box, three 55-pixel boxes and the side list. The object names are numbered
// from 1.
QWidget* FrmExportRibs::buildNotches() {
    auto* frame = new QGroupBox("Spar Notches", this);
    frame->setObjectName("Frame4");
    auto* grid = new QGridLayout(frame);
    const char* heads[] = {"", "% chord", "Width", "Depth", "Side"};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(heads[c], frame), 0, c);
    for (int k = 0; k < RibExportModel::NotchRows; ++k) {
        const RibExportModel::NotchRow& row = m_model->notches[static_cast<size_t>(k)];
        NotchWidgets& w = m_notches[static_cast<size_t>(k)];
        const std::string n = std::to_string(k + 1);
        // Alt and the row's number reach the row; Tab walks along it.
        w.on = new QCheckBox(QString("Notch &%1").arg(k + 1), frame);
        w.on->setObjectName(q("chkNotch" + n));
        w.position = box(frame, ("txtNotchPos" + n).c_str(), row.positionText, 55);
        w.width = box(frame, ("txtNotchWidth" + n).c_str(), row.widthText, 55);
        w.depth = box(frame, ("txtNotchDepth" + n).c_str(), row.depthText, 55);
        w.side = new QComboBox(frame);
        w.side->setObjectName(q("cboNotchSide" + n));
        w.side->addItems({"Top", "Bottom", "Both"});
        // The side index follows the order the items were added: 0 Top, 1 Bottom, 2 Both.
        // readWidgets stores currentIndex back unchanged.
        w.side->setCurrentIndex(row.side);
        w.on->setChecked(row.enabled);
        QWidget* cells[] = {w.on, w.position, w.width, w.depth, w.side};
        for (int c = 0; c < 5; ++c)
            grid->addWidget(cells[c], k + 1, c);
    }
    return frame;
}

// Copies every widget into the model. Each action that uses the model calls this first, so it
// works on what is typed now. The rib count goes through ribsTextChanged, the same entry the
// typing handler uses.
void FrmExportRibs::readWidgets() {
    RibExportModel& m = *m_model;
    m.rootText = m_root->text().toStdString();
    m.tipText = m_tip->text().toStdString();
    m.skinText = m_skin->text().toStdString();
    m.ribsTextChanged(m_ribs->text().toStdString());
    // Inches is the fallback when neither cm nor mm is checked.
    m.unit = m_units[1]->isChecked()   ? RibUnit::Centimetres
             : m_units[2]->isChecked() ? RibUnit::Millimetres
                                       : RibUnit::Inches;
    m.svg = m_svg->isChecked();
    for (size_t k = 0; k < m_notches.size(); ++k) {
        RibExportModel::NotchRow& row = m.notches[k];
        const NotchWidgets& w = m_notches[k];
        row.enabled = w.on->isChecked();
        row.positionText = w.position->text().toStdString();
        row.widthText = w.width->text().toStdString();
        row.depthText = w.depth->text().toStdString();
        row.side = w.side->currentIndex();
    }
}

// The reverse of readWidgets, called after an opened wing file has replaced the model's values. It
// also re-applies the tip box's enabled state.
void FrmExportRibs::showModel() {
    const RibExportModel& m = *m_model;
    m_root->setText(q(m.rootText));
    m_tip->setText(q(m.tipText));
    m_skin->setText(q(m.skinText));
    m_ribs->setText(q(m.ribsText()));
    m_tip->setEnabled(m.tipEnabled());
    m_units[m.unit == RibUnit::Centimetres ? 1 : m.unit == RibUnit::Millimetres ? 2 : 0]->setChecked(true);
    for (size_t k = 0; k < m_notches.size(); ++k) {
        const RibExportModel::NotchRow& row = m.notches[k];
        NotchWidgets& w = m_notches[k];
        w.on->setChecked(row.enabled);
        w.position->setText(q(row.positionText));
        w.width->setText(q(row.widthText));
        w.depth->setText(q(row.depthText));
        w.side->setCurrentIndex(row.side);
    }
}

// A preset wing path is used when one is set; otherwise the user is asked, and an empty answer
// does nothing. A load failure is recorded in lastStatus and, with messages on, shown. In that
// case the model is left unchanged.
void FrmExportRibs::openWing() {
    QString path = m_wingPath;
    if (path.isEmpty())
        path = QFileDialog::getOpenFileName(this, "Open Wing File", QString(), "Wing File (*.json);;All Files (*)");
    if (path.isEmpty()) return;
    const Result<Wing> wing = LoadWing(path.toStdString());
    m_lastStatus = wing.status();
    if (!wing.ok()) {
        if (m_showMessages) QMessageBox::warning(this, windowTitle(), q(wing.status().message()));
        return;
    }
    const std::string file = path.toStdString();
    // The wing's folder is the path up to the last '/'. For example, "/a/b/w.json" gives "/a/b",
    // and a bare file name gives an empty folder.
    const size_t slash = file.find_last_of('/');
    m_model->openWing(*wing, slash == std::string::npos ? "" : file.substr(0, slash));
    showModel();
}

// A wing is built from the typed values first. If the model refuses them, no file is asked for and
// the refusal is shown. A cancelled file dialog returns quietly. A chosen name with no dot gets
// ".json" appended, e.g. "mywing" becomes "mywing.json".
void FrmExportRibs::saveWing() {
    readWidgets();
    const Result<Wing> wing = m_model->wingFromValues();
    m_lastStatus = wing.status();
    if (wing.ok()) {
        QString path = m_wingPath;
        if (path.isEmpty())
            path = QFileDialog::getSaveFileName(this, "Save Wing File", "wing.json", "Wing File (*.json)");
        if (path.isEmpty()) return;
        if (!path.contains('.')) path += ".json";
        m_lastStatus = SaveWing(*wing, path.toStdString());
    }
    if (!m_lastStatus.ok() && m_showMessages) QMessageBox::warning(this, windowTitle(), q(m_lastStatus.message()));
}

// The model's job is checked before any file dialog, so a refused job shows its message and keeps
// the dialog open. With no preset output path the user is asked: cancelling returns to the dialog,
// and otherwise the model adds its extension to the chosen name. The dialog is accepted only after
// a successful write.
void FrmExportRibs::ok() {
    readWidgets();
    Result<RibJob> job = m_model->job();
    m_lastStatus = job.status();
    if (job.ok()) {
        QString path = m_outputPath;
        if (path.isEmpty()) {
            path = QFileDialog::getSaveFileName(this, q(m_model->fileTitle()), q(m_model->proposedFileName()),
                                                q(m_model->fileFilter()));
            if (path.isEmpty()) return; // back to the dialog
            path = q(m_model->withExtension(path.toStdString()));
        }
        // The wait cursor lasts to the end of this branch, so it covers the whole write.
        const WaitCursor wait;
        // With a wing opened, the wing built from the boxes is written and the job supplies only
        // its Svg choice. Otherwise the job itself is written. Either way, the outcome lands in
        // lastStatus.
        if (m_model->hasWing()) {
            // An opened wing: its ribs with the values the boxes now hold.
            const Result<Wing> wing = m_model->wingFromValues();
            m_lastStatus = wing.ok() ? ExportWing(m_source, *wing, m_model->wingFolder(), path.toStdString(), job->Svg)
                                     : wing.status();
        } else {
            m_lastStatus = ExportRibs(m_source, *job, path.toStdString());
        }
    }
    if (!m_lastStatus.ok()) {
        if (m_showMessages) QMessageBox::warning(this, windowTitle(), q(m_lastStatus.message()));
        return;
    }
    accept();
}

} // namespace ribcraft
