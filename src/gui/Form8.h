// SPDX-License-Identifier: MIT
#pragma once
// Options dialog.
//
// Controls:
//   Frame "Number of Points"  Combo1: "20" .. "340" in steps of 40, any count may be typed
//   Frame "Colors"            Panel3D1 "Upper Surface", Panel3D2 "Lower Surface": each shows its
//                             surface's colour; a click opens the colour chooser, and the
//                             nearest palette colour is shown and taken on OK
//   Command1 "OK"             SurfacePoints and PointCount from the typed count, then the colours
//   Command2 "Cancel"         the count and the colours are unchanged; the command stops
//                             (DialogCancelled 1)
// The rules live in OptionsDialogModel; the dialog sees only the point count
// and the view settings that hold the colours.

#include <QColor>
#include <QDialog>
#include <memory>

#include "app/SharedState.h"
#include "app/dialogs/OptionsDialogModel.h"

class QComboBox;
class QLabel;

namespace ribcraft {

class Form8 : public QDialog {
    Q_OBJECT
public:
    Form8(PointsInputs& pointCount, ViewSettings& view, QWidget* parent = nullptr);
    ~Form8() override;

    // Whether the dialog was closed by Cancel (or the window's close box, or Escape).
    bool cancelled() const { return m_model->cancelled(); }

    QColor upperPanelColor() const;
    QColor lowerPanelColor() const;
    // What choosing `colour` in the chooser of surface 0 (upper) or 1 (lower) does.
    void setSurfaceColor(int surface, const QColor& colour);

    // Closing the window or pressing Escape is the Cancel button.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseColor(int surface);

    std::unique_ptr<OptionsDialogModel> m_model;
    QComboBox* m_combo1 = nullptr;
    QLabel* m_upperPanel = nullptr;
    QLabel* m_lowerPanel = nullptr;
};

} // namespace ribcraft
