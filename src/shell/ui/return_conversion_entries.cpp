#include "shell/ui/return_conversion_entries.h"

#include "forms/document_dialog.h"

namespace halvorin {

TConversieKeuzeDialoog& ConversieKeuzeDialoog()
{
    static TConversieKeuzeDialoog entry;
    return entry;
}

TConversieDialoog& VorigJaarBestandDialoog()
{
    static TConversieDialoog entry;
    return entry;
}

TConversieDialoog& ConversieDbDialoog()
{
    static TConversieDialoog entry;
    return entry;
}

TVrijgevenDialoog& VrijgevenAangiftenDialoog()
{
    static TVrijgevenDialoog entry;
    return entry;
}

TAangifteBestandKiezer& AangifteBestandKiezer()
{
    static TAangifteBestandKiezer entry = KiesDocumentBestand;
    return entry;
}

TExcelJaarstukkenMaker& ExcelJaarstukkenIngang()
{
    static TExcelJaarstukkenMaker entry;
    return entry;
}

} // namespace halvorin
