// SPDX-License-Identifier: MIT
#include "gui/Form4.h"

#include "app/dialogs/HelpContexts.h"

namespace ribcraft {

Form4::Form4(NacaDialogValues& values, SectionInputs& section, QWidget* parent)
    : NacaForm(parent, "Form4", "NACA 4 Digit Section"), m_model(std::make_unique<Naca4DialogModel>(values, section)) {
    // Every lambda below captures this reference to the model that m_model owns, so it stays valid
    // for the form's lifetime. Each row gives its caption, then the handlers for typed text, up,
    // down and the text to show, in that order; the caption, OK, Cancel and help context follow.
    Naca4DialogModel& m = *m_model;
    build({{{{"Max. Value of Mean Line in % Chord", [&m](const std::string& t) { m.camberTextChanged(t); },
              [&m] { m.camberUp(); }, [&m] { m.camberDown(); }, [&m] { return m.camberText(); }},
             {"Location of Maximum Camber in 1/10 Chord", [&m](const std::string& t) { m.positionTextChanged(t); },
              [&m] { m.positionUp(); }, [&m] { m.positionDown(); }, [&m] { return m.positionText(); }},
             {"Section Thickness in % Chord", [&m](const std::string& t) { m.thicknessTextChanged(t); },
              [&m] { m.thicknessUp(); }, [&m] { m.thicknessDown(); }, [&m] { return m.thicknessText(); }}}},
           [&m] { return m.caption(); },
           [&m] { return m.ok(); },
           [&m] { m.cancel(); },
           HelpNaca4});
}

// Called in the body because m_model is destroyed right after the body ends and before the
// NacaForm base is torn down, while the bound lambdas still refer to that model.
Form4::~Form4() {
    stopEditing();
}

} // namespace ribcraft
