#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The program's version details, as a version resource holds them: string values
// under "\StringFileInfo\<language><code page>\<name>" and one translation entry.
struct VersionResource {
    quint16 Language = 0;
    quint16 CodePage = 0;
    QHash<QString, QString> Values; // by their full name
};

// The program's own version details.
const VersionResource& ProgramVersionResource();
// The user's default language identifier (the program speaks US English).
quint16 UserDefaultLanguageId();
// A value looked up under the user's language with code page 04E4, then 04B0, then
// the translation's language and code page; false when none holds it.
bool QueryVersionValue(const VersionResource& resource, quint16 userLanguage, const QString& name,
                       QString* value);

// The Options sheet's Version page: name, notice, description and version, the
// program's folder, and a button to the maker's web site.
class VersionPage : public QWidget {
    Q_OBJECT
public:
    explicit VersionPage(QWidget* parent = nullptr);
    void Fill(const VersionResource& resource);
    QLabel* text(int id) const;
    QPushButton* webButton() const { return web_; }

private:
    QPushButton* web_;
};
