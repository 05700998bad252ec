#pragma once
// Keys and ids of the outside services are build secrets: log lines say whether one was given, never what.
#include <string>

namespace game {

/// "(key set)" or "(no key)", for log lines that mention a key or id.
inline const char* secret_note(const std::string& secret) {
    return secret.empty() ? "(no key)" : "(key set)";
}

}  // namespace game
