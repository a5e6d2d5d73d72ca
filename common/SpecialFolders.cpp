#include "common/SpecialFolders.h"

QString GetSpecialFolderPath(int csidl) {
    return ShellSpecialFolder(csidl);
}
