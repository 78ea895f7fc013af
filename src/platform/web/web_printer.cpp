#include "platform/web/web_printer.hpp"

#include "platform/web/web_bridge.hpp"

namespace q4 {

void WebPrinter::flush() {
    if (pending_.empty()) return;
    q4w_protocol(pending_.data(), static_cast<int>(pending_.size()));
    pending_.clear();
}

}  // namespace q4
