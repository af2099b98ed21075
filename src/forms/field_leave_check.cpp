/*
 * Ties a check to a field's editingFinished signal and lets the outcome show or hide a label,
 * leaving the text and the focus alone.
 */
#include "forms/field_leave_check.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QSizePolicy>

namespace halvorin {

void HoudRuimteVrij(QLabel* label)
{
    QSizePolicy beleid = label->sizePolicy();
    beleid.setRetainSizeWhenHidden(true);
    label->setSizePolicy(beleid);
}

void ZetVerlaatControle(QLineEdit* veld, QLabel* reden, std::function<bool(const std::string&)> controle)
{
    if (reden)
        HoudRuimteVrij(reden);
    // The field is also the connection's context, so the handler ends with it; the label is a bare
    // pointer and must live as long as the field.
    QObject::connect(veld, &QLineEdit::editingFinished, veld, [veld, reden, controle = std::move(controle)] {
        const bool goed = controle(VanQString(veld->text()));
        if (reden)
            reden->setVisible(!goed);
    });
}

} // namespace halvorin
