#include "forms/notebook.h"

#include "foundation/ui/screen_routines_ui.h"

namespace halvorin {

TPage::TPage(const std::string& naam, QWidget* ouder) : QWidget(ouder), naam_(naam)
{
    setObjectName(NaarQString(naam));
}

THlvNb::THlvNb(QWidget* ouder) : QStackedWidget(ouder)
{
}

TPage* THlvNb::VoegPaginaToe(const std::string& naam)
{
    auto* pagina = new TPage(naam, this);
    addWidget(pagina);
    return pagina;
}

std::vector<std::string> THlvNb::PaginaNamen() const
{
    std::vector<std::string> namen;
    for (int i = 0; i < count(); ++i)
        if (auto* p = Pagina(i))
            namen.push_back(p->Naam());
    return namen;
}

TPage* THlvNb::Pagina(int index) const
{
    return qobject_cast<TPage*>(widget(index));
}

bool THlvNb::ToonPagina(const std::string& naam)
{
    for (int i = 0; i < count(); ++i)
        if (auto* p = Pagina(i); p && p->Naam() == naam) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}

TPage* THlvNb::ActievePagina() const
{
    return qobject_cast<TPage*>(currentWidget());
}

} // namespace halvorin
