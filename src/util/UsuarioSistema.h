#pragma once
#include <QString>

namespace zuq {

// The operating-system user name (the settings keep one subgroup per user).
QString zuqUserName();

}  // namespace zuq
