// SPDX-License-Identifier: MIT
#include "app/dialogs/GridControlModel.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/DialogText.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// The list is inclusive: Steps(4, 20, 2) gives the nine entries "4", "6" .. "20". An end that the
// step does not hit exactly stops at the last value below it.
std::vector<std::string> Steps(int from, int to, int step) {
    std::vector<std::string> list;
    for (int n = from; n <= to; n += step)
        list.push_back(std::to_string(n));
    return list;
}

} // namespace

// The point counts are shown as integers, the radius goes through FreeForm, and the clustering
// factor is turned into a slider position by sliderFor.
GridControlModel::GridControlModel(MeshInputs& mesh)
    : m_mesh(mesh), m_around(std::to_string(mesh.MeshX)), m_radial(std::to_string(mesh.MeshY)),
      m_radius(FreeForm(mesh.OuterRadius)), m_slider(sliderFor(mesh.GridCluster)) {}

std::vector<std::string> GridControlModel::pointsAroundList() {
    return Steps(21, 191, 10);
}

std::vector<std::string> GridControlModel::pointsRadialList() {
    return Steps(21, 91, 10);
}

std::vector<std::string> GridControlModel::radiusList() {
    return Steps(4, 20, 2);
}

int GridControlModel::sliderFor(double clustering) {
    // For example, a clustering of 1.05 gives ln = 0.04879; 48.79 + 0.5 = 49.29, and the floor of
    // that is 49.
    const double position = std::floor(1000.0 * std::log(clustering) + 0.5);
    // A zero clustering gives log -inf and a negative or NaN one gives NaN. Both fail clustering >
    // 1 and go to SliderMin; an infinite clustering goes to SliderMax.
    if (!std::isfinite(position)) return clustering > 1 ? SliderMax : SliderMin;
    return static_cast<int>(std::clamp(position, double(SliderMin), double(SliderMax)));
}

void GridControlModel::setSlider(int position) {
    m_slider = std::clamp(position, SliderMin, SliderMax);
}

// Each box is checked by the rule RuleOf returns for its state name, so the dialog and the
// settings share one set of ranges.
DialogCheck GridControlModel::check() const {
    DialogCheck c;
    CheckNumber(c, "MeshX", "Points around the airfoil", m_around, RuleOf("MeshX"));
    CheckNumber(c, "MeshY", "Points outward", m_radial, RuleOf("MeshY"));
    CheckNumber(c, "OuterRadius", "Outer radius", m_radius, RuleOf("OuterRadius"));
    return c;
}

// The slider maps back through exp(position / 1000). Position 49 gives about 1.0502, so opening
// and pressing OK can move a stored 1.05 slightly.
CommandResult GridControlModel::ok() {
    return SetMesh(m_mesh, {m_around, m_radial, m_radius, std::exp(m_slider / 1000.0)});
}

} // namespace ribcraft
