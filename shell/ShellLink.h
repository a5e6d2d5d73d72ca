#pragma once

#include <QString>

// A shortcut file: loads it and gives the location it points to. A shortcut to a network
// share gives its network (UNC) path, otherwise its local path. A symbolic link stands for
// a shortcut too and gives the path it points to.
class TShellLink {
public:
    TShellLink() = default;

    // Reads fileName; false when it is neither a readable shortcut with a target nor a
    // symbolic link. The target is empty then.
    bool load(const QString &fileName);

    const QString &targetPath() const noexcept { return target; }

private:
    QString target;
};
