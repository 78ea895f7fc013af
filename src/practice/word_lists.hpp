#pragma once
// The small list work of the slip sentences: parts joined by a word, and names kept once.

#include <string>
#include <vector>

namespace q4 {

inline std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string s;
    for (const std::string& p : parts) {
        if (!s.empty()) s += between;
        s += p;
    }
    return s;
}

inline void add_once(std::vector<std::string>& to, const std::string& s) {
    for (const std::string& t : to)
        if (t == s) return;
    to.push_back(s);
}

}  // namespace q4
