/*
 * Stacks and scales the panels of a hub window whose controls exist already. f_stack_hub_panels()
 * sets the order from back to front and turns captions into rich text; f_resize_hub_panels()
 * passes each panel's controls to the resize helpers.
 */
#include "display/hub_panels.h"

#include "display/f_resize_controls.h"
#include "runtime/ui/window.h"

#include <QLabel>
#include <QRegularExpression>

void f_stack_hub_panels(rt::Window& hub, const std::vector<HubPanel>& panels,
                        std::initializer_list<const char*> frames) {
    for (const char* frame : frames)
        hub.control(QString::fromLatin1(frame))->lower();
    static const QRegularExpression marked(QStringLiteral("&amp;(.)"));
    for (const HubPanel& p : panels) {
        // Each raise() puts its widget on top, so the order button, plate, caption must stay: a
        // plate raised last would cover its caption.
        hub.control(p.button)->raise();
        for (const QString& name : {p.plate, p.caption}) {
            QWidget* label = hub.control(name);
            label->raise();
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        auto* caption = hub.control<QLabel>(p.caption);
        caption->setWordWrap(false);
        // Escaping comes first and turns "&" into the form the pattern looks for, so "&Rooms" ends
        // as an underlined R followed by "ooms".
        QString html = caption->text().toHtmlEscaped();
        html.replace(marked, QStringLiteral("<u>\\1</u>"));
        caption->setTextFormat(Qt::RichText);
        caption->setText(html);
    }
}

void f_resize_hub_panels(rt::Window& hub, const std::vector<HubPanel>& panels) {
    for (const HubPanel& p : panels) {
        f_resize_picture_button(hub.control(p.button));
        f_resize_static_text(hub.control(p.plate));
        f_resize_static_text(hub.control(p.caption));
    }
}
