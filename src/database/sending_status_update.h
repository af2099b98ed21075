#pragma once

// The status update of one fiscal number's sendings, as the status page of a return asks for it. The filing
// code fills the entry at start-up; while it is empty the page offers no update.

#include <functional>
#include <string>

namespace halvorin {

std::function<void(const std::string& fiNummer)>& VerzendStatussenBijwerkenVoorFiNummer();

} // namespace halvorin
