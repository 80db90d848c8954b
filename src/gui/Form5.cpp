// SPDX-License-Identifier: MIT
#include "gui/Form5.h"

#include "app/dialogs/HelpContexts.h"

namespace ribcraft {

Form5::Form5(NacaDialogValues& values, SectionInputs& section, QWidget* parent)
    : NacaForm(parent, "Form5", "NACA 5 Digit Section"), m_model(std::make_unique<Naca5DialogModel>(values, section)) {
    // The three rows bind the lift, camber-position and thickness rules of the model through this
    // reference. The model outlives every lambda because m_model is a member of this form.
    Naca5DialogModel& m = *m_model;
    build({{{{"20/3 of Design Lift Coefficient", [&m](const std::string& t) { m.liftTextChanged(t); },
              [&m] { m.liftUp(); }, [&m] { m.liftDown(); }, [&m] { return m.liftText(); }},
             {"Location of Maximum Camber % Chord *2", [&m](const std::string& t) { m.positionTextChanged(t); },
              [&m] { m.positionUp(); }, [&m] { m.positionDown(); }, [&m] { return m.positionText(); }},
             {"Section Thickness in % Chord", [&m](const std::string& t) { m.thicknessTextChanged(t); },
              [&m] { m.thicknessUp(); }, [&m] { m.thicknessDown(); }, [&m] { return m.thicknessText(); }}}},
           [&m] { return m.caption(); },
           [&m] { return m.ok(); },
           [&m] { m.cancel(); },
           HelpNaca5});
}

// Runs while m_model still exists: members are destroyed after this body and before the NacaForm
// base, and the base's handlers point into the model.
Form5::~Form5() {
    stopEditing();
}

} // namespace ribcraft
