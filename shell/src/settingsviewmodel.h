#pragma once

#include "appmodel.h"
#include "navigationmodel.h"
#include "settingslists.h"
#include "settingsrules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The settings screen: which panel is open, the playback choices and language
// as read when the screen was made, the PIN entries of the parental panel and
// every action of the seven panels. Catalogue and account facts are read live
// from the application state. Texts reach QML as translation keys. Main thread
// only.
class SettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The application state it reads and drives: the screen's QML passes the
    // app's one, a test its own.
    Q_PROPERTY(AppModel *appModel READ appModel WRITE setAppModel NOTIFY appModelChanged REQUIRED)
    // The stack the screen was pushed on; leaving the screen pops it.
    Q_PROPERTY(NavigationModel *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)

    // The open panel; None while the grid shows.
    Q_PROPERTY(Section section READ section NOTIFY sectionChanged)
    // Translation key of the header title.
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY sectionChanged)
    Q_PROPERTY(SettingsTileListModel *tiles READ tiles CONSTANT)
    Q_PROPERTY(bool hasContactLinks READ hasContactLinks NOTIFY brandingChanged)
    // The privacy sheet is shown.
    Q_PROPERTY(bool showPrivacy READ showPrivacy WRITE setShowPrivacy NOTIFY showPrivacyChanged)

    // Playlist panel.
    Q_PROPERTY(QString themeKey READ themeKey NOTIFY brandingChanged)
    Q_PROPERTY(int liveCount READ liveCount NOTIFY countsChanged)
    Q_PROPERTY(int movieCount READ movieCount NOTIFY countsChanged)
    Q_PROPERTY(int seriesCount READ seriesCount NOTIFY countsChanged)

    // Account panel.
    Q_PROPERTY(QString username READ username NOTIFY accountChanged)
    Q_PROPERTY(QString status READ status NOTIFY accountChanged)
    Q_PROPERTY(QString expiresText READ expiresText NOTIFY accountChanged)
    Q_PROPERTY(QString connectionsText READ connectionsText NOTIFY accountChanged)
    // The provider's name; "" hides its row.
    Q_PROPERTY(QString providerName READ providerName NOTIFY brandingChanged)
    Q_PROPERTY(QString version READ version CONSTANT)

    // Playback panel: raw texts of the stored choices; writing stores a change.
    Q_PROPERTY(QString format READ format WRITE setFormat NOTIFY formatChanged)
    Q_PROPERTY(QString buffer READ buffer WRITE setBuffer NOTIFY bufferChanged)
    Q_PROPERTY(QString aspect READ aspect WRITE setAspect NOTIFY aspectChanged)
    Q_PROPERTY(bool autoplay READ autoplay WRITE setAutoplay NOTIFY autoplayChanged)

    // Parental panel.
    Q_PROPERTY(bool parentalOn READ parentalOn NOTIFY parentalChanged)
    Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY pinChanged)
    Q_PROPERTY(QString pin2 READ pin2 WRITE setPin2 NOTIFY pin2Changed)
    // Translation key of the panel's message; "" when none.
    Q_PROPERTY(QString pinMessageKey READ pinMessageKey NOTIFY pinMessageKeyChanged)

    // Language panel.
    Q_PROPERTY(QString lang READ lang NOTIFY langChanged)
    Q_PROPERTY(SettingsLanguageListModel *languages READ languages CONSTANT)

    // Contact panel: shown only with a branding.
    Q_PROPERTY(bool contactShown READ contactShown NOTIFY brandingChanged)
    Q_PROPERTY(SettingsContactListModel *contacts READ contacts CONSTANT)

public:
    enum class Section { None, Playlist, Account, Playback, Parental, Language, Session, Contact };
    Q_ENUM(Section)

    explicit SettingsViewModel(QObject *parent = nullptr);

    [[nodiscard]] AppModel *appModel() const { return m_app; }
    void setAppModel(AppModel *app);
    [[nodiscard]] NavigationModel *navigation() const { return m_navigation; }
    void setNavigation(NavigationModel *navigation);

    [[nodiscard]] Section section() const;
    [[nodiscard]] QString titleKey() const { return SettingsRules::titleKey(m_section); }
    [[nodiscard]] SettingsTileListModel *tiles() { return &m_tiles; }
    [[nodiscard]] bool hasContactLinks() const;
    [[nodiscard]] bool showPrivacy() const { return m_showPrivacy; }
    void setShowPrivacy(bool shown);

    [[nodiscard]] QString themeKey() const;
    [[nodiscard]] int liveCount() const;
    [[nodiscard]] int movieCount() const;
    [[nodiscard]] int seriesCount() const;

    [[nodiscard]] QString username() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] QString expiresText() const;
    [[nodiscard]] QString connectionsText() const;
    [[nodiscard]] QString providerName() const;
    [[nodiscard]] static QString version();

    [[nodiscard]] QString format() const { return rawText(m_format); }
    void setFormat(const QString &raw);
    [[nodiscard]] QString buffer() const { return rawText(m_buffer); }
    void setBuffer(const QString &raw);
    [[nodiscard]] QString aspect() const { return rawText(m_aspect); }
    void setAspect(const QString &raw);
    [[nodiscard]] bool autoplay() const { return m_autoplay; }
    void setAutoplay(bool on);

    [[nodiscard]] bool parentalOn() const;
    [[nodiscard]] QString pin() const { return m_pin; }
    void setPin(const QString &pin);
    [[nodiscard]] QString pin2() const { return m_pin2; }
    void setPin2(const QString &pin);
    [[nodiscard]] QString pinMessageKey() const { return m_pinMessageKey; }

    [[nodiscard]] QString lang() const { return m_lang; }
    [[nodiscard]] SettingsLanguageListModel *languages() { return &m_languages; }

    [[nodiscard]] bool contactShown() const;
    [[nodiscard]] SettingsContactListModel *contacts() { return &m_contacts; }

    // A tile: opens that panel in place; an unknown name opens nothing.
    Q_INVOKABLE void openSection(const QString &name);
    // The back button: closes the open panel, else leaves the screen.
    Q_INVOKABLE void goBack();

    // The playlist panel's refresh: the visible catalogue load the home screen uses.
    Q_INVOKABLE void refreshCatalog();

    // Parental lock: on with the PIN twice, open for 30 minutes, off; each
    // change reloads the catalogue silently so the filter follows at once.
    Q_INVOKABLE void enableParentalTapped();
    Q_INVOKABLE void unlockParentalTapped();
    Q_INVOKABLE void disableParentalTapped();

    Q_INVOKABLE void selectLanguage(const QString &code);

    // Session panel.
    Q_INVOKABLE void clearRecent();
    Q_INVOKABLE void clearProgress();
    Q_INVOKABLE void logOut();
    Q_INVOKABLE void resetProvider();

    // Contact links; true when a link went to the system (http and https only).
    Q_INVOKABLE bool openWebsite();
    Q_INVOKABLE bool openWhatsApp();
    Q_INVOKABLE bool openTelegram();

signals:
    void appModelChanged();
    void navigationChanged();
    void sectionChanged();
    void brandingChanged();
    void showPrivacyChanged();
    void countsChanged();
    void accountChanged();
    void formatChanged();
    void bufferChanged();
    void aspectChanged();
    void autoplayChanged();
    void parentalChanged();
    void pinChanged();
    void pin2Changed();
    void pinMessageKeyChanged();
    void langChanged();

private:
    void setPinMessageKey(const QString &key);
    void reloadSilently();
    void brandingUpdated();
    // The PIN check of unlock and disable; a wrong PIN leaves its message.
    [[nodiscard]] bool pinAccepted();
    [[nodiscard]] static bool openLink(const std::optional<QUrl> &url);

    QPointer<AppModel> m_app;
    QPointer<NavigationModel> m_navigation;
    std::optional<SettingsRules::Section> m_section;
    bool m_showPrivacy = false;
    SettingsTileListModel m_tiles;
    SettingsLanguageListModel m_languages;
    SettingsContactListModel m_contacts;

    // Read once, when the screen is made.
    QString m_lang;
    StreamFormat m_format;
    bool m_autoplay;
    BufferProfile m_buffer;
    VideoAspect m_aspect;

    QString m_pin;
    QString m_pin2;
    QString m_pinMessageKey;
};
