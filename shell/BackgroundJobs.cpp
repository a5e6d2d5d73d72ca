#include "shell/BackgroundJobs.h"

BackgroundJobs::BackgroundJobs(QObject *owner)
    : mailbox(std::make_shared<Mailbox>()) {
    mailbox->owner = owner;
}

BackgroundJobs::~BackgroundJobs() {
    // Results still on their way find no owner; those already posted go with the owner.
    const std::lock_guard lock(mailbox->mutex);
    mailbox->owner = nullptr;
}
