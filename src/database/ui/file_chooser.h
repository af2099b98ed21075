#pragma once

// The file choice of the document store: a file dialog with the store's title, filter, start folder and
// preselected file. InstalleerBestandKiezerScherm makes it the chooser of the database layer.

#include "database/document_files.h"

#include <QString>

class QFileDialog;

namespace halvorin {

// The filter as the store gives it ("Name|*.a;*.b|Name|*.c") in the dialog's form ("Name (*.a *.b);;Name (*.c)").
QString DialoogFilter(const std::string& filter);

class TBestandKiezerScherm : public TBestandKiezer {
public:
    bool Kies(const std::string& titel, const std::string& filter, const std::string& startMap,
              const std::string& voorkeur, std::string& gekozen) override;
};

void InstalleerBestandKiezerScherm();

} // namespace halvorin
