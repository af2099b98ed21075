#pragma once

// The notebook of a page form: a stack of named pages of which one is shown.

#include <QStackedWidget>
#include <QWidget>

#include <string>
#include <vector>

namespace halvorin {

// One page of a notebook; its name is the page's name in the page form's list of pages.
class TPage : public QWidget {
    Q_OBJECT
public:
    explicit TPage(const std::string& naam, QWidget* ouder = nullptr);
    const std::string& Naam() const { return naam_; }

private:
    std::string naam_;
};

class THlvNb : public QStackedWidget {
    Q_OBJECT
public:
    explicit THlvNb(QWidget* ouder = nullptr);

    // Adds a page at the end and answers it.
    TPage* VoegPaginaToe(const std::string& naam);
    // The names of the pages in their order.
    std::vector<std::string> PaginaNamen() const;
    TPage* Pagina(int index) const;
    int AantalPaginas() const { return count(); }
    // Shows the page of that name; false when there is none.
    bool ToonPagina(const std::string& naam);
    // The page shown now, or nullptr.
    TPage* ActievePagina() const;
};

} // namespace halvorin
