/*
 * Applies one change to a group of controls on a form, and sets up and releases the framework's
 * shared state. The text, overwrite and read-only functions go down the widget tree through
 * DirecteControls, which hides how tab widgets and scroll areas nest their contents, and act on
 * controls that AlsHuisControl recognises. Visibility by tag follows the raw QObject children
 * instead, and two other functions take an explicit list. StartFormsEenheid creates the standard
 * variable list, and EindeFormsEenheid deletes it and clears both pointers.
 */
#include "forms/form_control_utilities.h"

#include "forms/basis_form.h"
#include "forms/house_controls.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "foundation/edition_years.h"
#include "foundation/house_base.h"
#include "foundation/layered_settings.h"
#include "foundation/system_information.h"

#include <QAction>
#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>
#include <QVariant>

namespace halvorin {

namespace {

const char* const kTagEigenschap = "Tag";

bool IsPaneel(const QWidget* w)
{
    // Plain containers: a panel or a frame is a bare QWidget or QFrame here.
    const QMetaObject* meta = w->metaObject();
    // The meta-object must be exactly one of these two: a QLabel inherits QFrame but has its own,
    // so it is not taken for a container.
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject;
}

// The controls that the container holds directly, in child order; the pages of a notebook or tab control
// and the contents of a scroll box count as its controls.
std::vector<QWidget*> DirecteControls(QWidget* container)
{
    std::vector<QWidget*> controls;
    // Qt keeps the pages in an inner stacked widget beside the tab bar, so children() would give
    // those helpers instead of the pages.
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        for (int i = 0; i < tabs->count(); ++i)
            controls.push_back(tabs->widget(i));
        return controls;
    }
    if (auto* schuif = qobject_cast<QScrollArea*>(container)) {
        if (schuif->widget())
            controls.push_back(schuif->widget());
        return controls;
    }
    // Child windows, such as a dialog with this parent, are left out, so a walk stays within one
    // window.
    for (QObject* kind : container->children())
        if (auto* w = qobject_cast<QWidget*>(kind); w && !w->isWindow())
            controls.push_back(w);
    return controls;
}

THlvBasisForm* FormRond(QWidget* container)
{
    for (QWidget* w = container; w; w = w->parentWidget())
        if (auto* form = qobject_cast<THlvBasisForm*>(w))
            return form;
    return nullptr;
}

void VervangIn(QWidget* container, QWidget* form)
{
    const auto vervang = [form](const std::string& tekst) { return VervangJaarCodes(tekst, form); };
    for (QWidget* control : DirecteControls(container)) {
        if (THuisControl* huis = AlsHuisControl(control)) {
            const THuisRol rol = huis->Rol();
            if (rol == THuisRol::Etiket || rol == THuisRol::NewLabel || rol == THuisRol::KolomGrid
                || rol == THuisRol::RadioGroup) {
                huis->VervangTeksten(vervang);
                continue;
            }
        }
        // Narrower than IsWandelContainer: a plain scroll area or tab widget below the starting
        // container is not entered here.
        if (qobject_cast<TPage*>(control) || qobject_cast<THlvNb*>(control) || IsPaneel(control))
            VervangIn(control, form);
    }
}

bool IsWandelContainer(QWidget* w)
{
    return qobject_cast<TPage*>(w) || qobject_cast<THlvForm*>(w) || qobject_cast<THlvNb*>(w) || IsPaneel(w)
           || qobject_cast<QScrollArea*>(w) || qobject_cast<QTabWidget*>(w);
}

template <typename Actie>
void WandelHuisControls(QWidget* container, const Actie& actie)
{
    for (QWidget* control : DirecteControls(container)) {
        if (THuisControl* huis = AlsHuisControl(control))
            actie(*huis);
        if (IsWandelContainer(control))
            WandelHuisControls(control, actie);
    }
}

void ZetVisibleOpTagIn(bool waarde, const std::bitset<256>& tags, QObject* eigenaar)
{
    for (QObject* component : eigenaar->children()) {
        // Children come first, whatever this component's own tag, so an untagged parent does not
        // shield tagged controls below it.
        ZetVisibleOpTagIn(waarde, tags, component);
        const int tag = Tag(component);
        // The range is checked first because bitset::test throws from 256 up, and a negative tag
        // would turn into a huge index. An untagged component counts as 0, so a set that holds 0
        // also reaches untagged controls.
        if (tag < 0 || tag > 255 || !tags.test(static_cast<std::size_t>(tag)))
            continue;
        if (auto* control = qobject_cast<QWidget*>(component))
            control->setVisible(waarde);
    }
}

bool eenheidGestart = false;

} // namespace

std::string VervangJaarCodes(const std::string& tekst, QWidget* form)
{
    std::string resultaat = tekst;
    auto* basisForm = qobject_cast<THlvBasisForm*>(form);
    std::size_t i = 0;
    // The length test comes first: size() - 4 is unsigned and would wrap round for a shorter text.
    // The size is read anew each pass because a replacement may change it. In "jaar ###+" (9
    // characters) the last start allowed is 5, exactly where the code begins.
    while (resultaat.size() >= 4 && i <= resultaat.size() - 4) {
        if (resultaat.compare(i, 3, "###") == 0) {
            const char c = resultaat[i + 3];
            std::string vervanging;
            switch (c) {
            case '#': vervanging = BelastingJaarTekst; break;
            case '+': vervanging = EditieJaarTekst; break;
            case '-': vervanging = VorigJaarTekst; break;
            case '2': vervanging = VolgendJaarTekst; break;
            default: vervanging = basisForm ? basisForm->JaarCode(c) : std::string("###") + c; break;
            }
            resultaat.replace(i, 4, vervanging);
        }
        ++i;
    }
    return resultaat;
}

void VervangJaarCodesInControls(QWidget* container)
{
    if (container)
        VervangIn(container, FormRond(container));
}

void ZetOverwriteMode(QWidget* container, bool waarde)
{
    if (!container)
        return;
    WandelHuisControls(container, [waarde](THuisControl& huis) {
        if (huis.Rol() == THuisRol::KolomGrid || huis.Rol() == THuisRol::Doos)
            huis.ZetOverwriteMode(waarde);
    });
}

void ZetAlleenLezenControls(QWidget* container, bool waarde)
{
    if (!container)
        return;
    WandelHuisControls(container, [waarde](THuisControl& huis) {
        switch (huis.Rol()) {
        case THuisRol::KolomGrid:
        case THuisRol::Doos:
        case THuisRol::RadioGroup:
        case THuisRol::CheckBox:
        case THuisRol::ComboBox:
            huis.ZetAlleenLezen(waarde);
            break;
        default:
            break;
        }
    });
}

void ZetControlsVisible(bool waarde, const std::vector<QWidget*>& controls)
{
    for (QWidget* control : controls)
        if (control)
            control->setVisible(waarde);
}

void ZetVisibleOpTag(bool waarde, const std::bitset<256>& tags, QObject* eigenaar)
{
    if (eigenaar)
        ZetVisibleOpTagIn(waarde, tags, eigenaar);
}

void ZetControlsEnabled(bool waarde, const std::vector<QObject*>& objecten)
{
    for (QObject* object : objecten) {
        if (auto* control = qobject_cast<QWidget*>(object)) {
            // Tested before the general case because a column grid is a widget too; setEnabled is
            // not called on it.
            if (THuisControl* huis = AlsHuisControl(control); huis && huis->Rol() == THuisRol::KolomGrid)
                huis->ZetActief(waarde);
            else
                control->setEnabled(waarde);
        } else if (auto* actie = qobject_cast<QAction*>(object)) {
            actie->setEnabled(waarde);
        } else {
            // A null entry fails both casts and is reported as "nil".
            const std::string klasse = object ? object->metaObject()->className() : "nil";
            throw EHlvFouten(klasse + " is niet gedefinieerd in ZetControlsEnabled");
        }
    }
}

bool KanFocusKrijgen(QWidget* control, QWidget*& uit)
{
    if (!ControlKanFocus(control))
        return false;
    // On false, uit keeps what the caller had in it.
    uit = control;
    return true;
}

int Tag(const QObject* component)
{
    const QVariant tag = component ? component->property(kTagEigenschap) : QVariant();
    return tag.isValid() ? tag.toInt() : 0;
}

void ZetTag(QObject* component, int tag)
{
    if (component)
        component->setProperty(kTagEigenschap, tag);
}

void HerstelVarList()
{
    HuidigeVarList = StandaardVarList;
}

void StartFormsEenheid()
{
    // A second start would overwrite StandaardVarList and leak the first list.
    if (eenheidGestart)
        return;
    eenheidGestart = true;
    VergeetNetwerkIniNaam();   // the central settings file and the special folder: not yet searched
    StandaardVarList = new TVarList;
    HuidigeVarList = StandaardVarList;
    BezigNaarScherm = false;
    DisplayPathMode = 1;
}

void EindeFormsEenheid()
{
    if (!eenheidGestart)
        return;
    HerstelVarList();
    delete StandaardVarList;
    StandaardVarList = nullptr;
    // HerstelVarList above made both pointers name the list just deleted, so both are cleared; a
    // list that HuidigeVarList held before that is not freed here.
    HuidigeVarList = nullptr;
    HelpContextString.clear();
    AlmanakContextString.clear();
    VergeetNetwerkIniNaam();
    // Lets a later StartFormsEenheid build the state afresh.
    eenheidGestart = false;
}

} // namespace halvorin
