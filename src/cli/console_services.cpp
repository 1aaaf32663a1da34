/*
 * Answers message boxes without a user: a message is counted, printed unless silent, and answered
 * Yes for a yes/no question, Ok otherwise.
 */
#include "cli/console_services.h"

#include "cli/shortened_text.h"

platform::MessageAnswer ConsoleDialogs::ShowMessage(QWidget*, const QString& caption,
                                                    const QString& text, platform::MessageIcon,
                                                    platform::MessageButtons buttons) {
    ++m_count;
    // Line breaks in the text become spaces, so it stays beside its caption.
    if (!m_silent)
        m_errors << WithShortLines(caption + QStringLiteral(": ") +
                                   QString(text).replace('\n', ' '))
                 << Qt::endl;
    return buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes
                                                      : platform::MessageAnswer::Ok;
}
