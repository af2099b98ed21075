#pragma once

// The program's one per-user private folder: documents shown or saved for viewing, printouts and temporary
// exports are written here and nowhere else, so that no other user can read them or plant a file or a link
// in their place.
//
// The folder is "halvorin" in $XDG_RUNTIME_DIR when that names an absolute folder, else "Halvorin/halvorin"
// under the user's local application data (28). It and every subfolder asked for are made with mode 0700.
// An existing folder is used only when it is a real folder (not a link) owned by this user; rights of the
// group and of others are taken away.
//
// Names of files in it come from documents and data (company names, part names): VeiligeBestandsnaam makes
// such a name one harmless file-name component first.

#include <optional>
#include <string>
#include <string_view>

namespace halvorin {

// The private folder itself, or the subfolder of that name in it, with a trailing "/"; empty with a Dutch
// reason in fout when it cannot be made or is refused. The subfolder name must be one plain component.
std::string PriveMap(std::string& fout);
std::string PriveSubmap(std::string_view submap, std::string& fout);

// The name as one file-name component: "/", "\", ":", "*", "?", """, "<", ">", "|" and control characters
// become "_", leading and trailing blanks go, and the text is cut to maxLengte characters (blanks and
// dots at the cut end removed). None for a name that is then empty, "." or "..".
std::optional<std::string> VeiligeBestandsnaam(std::string_view naam, std::size_t maxLengte = 80);

} // namespace halvorin
