<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name></name>
    <message id="app_name">
        <source>Zelvane</source>
        <translation>Zelvane</translation>
    </message>
    <message id="reseller_label">
        <source>Reseller no.</source>
        <translation>Reseller-Nr.</translation>
    </message>
    <message id="reseller_ph">
        <source>e.g. %1</source>
        <extracomment>%1: the demo provider code, filled in by the app</extracomment>
        <translation>z. B. %1</translation>
    </message>
    <message id="load">
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message id="choose_server">
        <source>Choose server</source>
        <translation>Server wählen</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="show_password">
        <source>Show password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message id="hide_password">
        <source>Hide password</source>
        <translation>Passwort verbergen</translation>
    </message>
    <message id="sign_in">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="login_hint">
        <source>Enter your reseller number and tap Load. Then pick a server and sign in.</source>
        <translation>Gib deine Reseller-Nummer ein und klicke auf Laden. Wähle dann einen Server und melde dich an.</translation>
    </message>
    <message id="need_reseller">
        <source>Enter the reseller number and tap Load.</source>
        <translation>Gib die Reseller-Nummer ein und klicke auf Laden.</translation>
    </message>
    <message id="need_reseller_hosts">
        <source>This reseller has no servers configured.</source>
        <translation>Für diesen Reseller sind keine Server eingerichtet.</translation>
    </message>
    <message id="invalid_reseller">
        <source>Invalid reseller code</source>
        <translation>Ungültiger Reseller-Code</translation>
    </message>
    <message id="login_incorrect">
        <source>Incorrect username or password.</source>
        <translation>Benutzername oder Passwort falsch.</translation>
    </message>
    <message id="login_connect_fail">
        <source>Could not connect. Check the server.</source>
        <translation>Verbindung fehlgeschlagen. Server prüfen.</translation>
    </message>
    <message id="server_no_json">
        <source>The server did not respond correctly.</source>
        <translation>Der Server hat nicht korrekt geantwortet.</translation>
    </message>
    <message id="live_tv">
        <source>LIVE TV</source>
        <translation>LIVE TV</translation>
    </message>
    <message id="movies">
        <source>MOVIES</source>
        <translation>FILME</translation>
    </message>
    <message id="series">
        <source>SERIES</source>
        <translation>SERIEN</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message id="favorites">
        <source>★ Favorites</source>
        <translation>★ Favoriten</translation>
    </message>
    <message id="play">
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message id="resume_continue">
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message id="resume_start">
        <source>From start</source>
        <translation>Von vorn</translation>
    </message>
    <message id="privacy">
        <source>Privacy policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message id="logout">
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="server">
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message id="status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="expires">
        <source>Expires</source>
        <translation>Läuft ab</translation>
    </message>
    <message id="expiry_warn_title">
        <source>Renewal required</source>
        <translation>Verlängerung erforderlich</translation>
    </message>
    <message id="expiry_warn_msg_body">
        <source>Your access will expire in %1 days. Renew on time to avoid service interruption.</source>
        <extracomment>%1: number of days</extracomment>
        <translation>Dein Zugang läuft in %1 Tagen ab. Verlängere rechtzeitig, damit der Dienst nicht unterbrochen wird.</translation>
    </message>
    <message id="expiry_warn_msg_one_body">
        <source>Your access expires tomorrow. Renew today to avoid any interruption.</source>
        <translation>Dein Zugang läuft morgen ab. Verlängere heute, um eine Unterbrechung zu vermeiden.</translation>
    </message>
    <message id="expiry_warn_msg_today_body">
        <source>Your access expires today. Contact your provider to renew as soon as possible.</source>
        <translation>Dein Zugang läuft heute ab. Wende dich an deinen Anbieter, um ihn so bald wie möglich zu verlängern.</translation>
    </message>
    <message id="expiry_warn_badge_days">
        <source>%1 days left</source>
        <extracomment>%1: number of days</extracomment>
        <translation>Noch %1 Tage</translation>
    </message>
    <message id="expiry_warn_badge_one">
        <source>1 day left</source>
        <translation>Noch 1 Tag</translation>
    </message>
    <message id="expiry_warn_badge_today">
        <source>Expires today</source>
        <translation>Läuft heute ab</translation>
    </message>
    <message id="expiry_warn_date_line">
        <source>Expiry date: %1</source>
        <extracomment>%1: the expiry date</extracomment>
        <translation>Ablaufdatum: %1</translation>
    </message>
    <message id="expiry_warn_ok">
        <source>Got it</source>
        <translation>Verstanden</translation>
    </message>
    <message id="connections">
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message id="refresh">
        <source>Refresh catalog</source>
        <translation>Katalog aktualisieren</translation>
    </message>
    <message id="profiles">
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message id="add_profile">
        <source>Add profile</source>
        <translation>Profil hinzufügen</translation>
    </message>
    <message id="connecting">
        <source>Connecting…</source>
        <translation>Verbinden…</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message id="no_items">
        <source>Nothing here.</source>
        <translation>Keine Inhalte.</translation>
    </message>
    <message id="seasons">
        <source>Seasons</source>
        <translation>Staffeln</translation>
    </message>
    <message id="episodes">
        <source>Episodes</source>
        <translation>Folgen</translation>
    </message>
    <message id="audio">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="mute">
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message id="subs">
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="exit">
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="fullscreen">
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message id="windowed">
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message id="parental">
        <source>Parental control</source>
        <translation>Kindersicherung</translation>
    </message>
    <message id="pin">
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message id="clear_session">
        <source>Clear session</source>
        <translation>Sitzung löschen</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message id="contact">
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message id="contact_whatsapp">
        <source>WhatsApp</source>
        <translation>WhatsApp</translation>
    </message>
    <message id="contact_telegram">
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message id="reseller_named">
        <source>Reseller: %1</source>
        <extracomment>%1: the reseller name</extracomment>
        <translation>Reseller: %1</translation>
    </message>
    <message id="channels">
        <source>channels</source>
        <translation>Sender</translation>
    </message>
    <message id="items">
        <source>titles</source>
        <translation>Titel</translation>
    </message>
    <message id="recent_movies">
        <source>Recent movies</source>
        <translation>Neueste Filme</translation>
    </message>
    <message id="recent_series">
        <source>Recent series</source>
        <translation>Neueste Serien</translation>
    </message>
    <message id="portal_recent_movies">
        <source>10 recently added movies</source>
        <translation>Die 10 neuesten Filme</translation>
    </message>
    <message id="portal_recent_series">
        <source>10 recently added series</source>
        <translation>Die 10 neuesten Serien</translation>
    </message>
    <message id="demo_chip">
        <source>DEMO</source>
        <translation>DEMO</translation>
    </message>
    <message id="privacy_url">
        <source>https://zelvane.app/en/privacy</source>
        <translation>https://zelvane.app/de/privacy</translation>
    </message>
    <message id="privacy_updated">
        <source>Last updated: 4 October 2026</source>
        <translation>Stand: 4. Oktober 2026</translation>
    </message>
    <message id="privacy_p1">
        <source>Zelvane is a media player for Linux desktop computers.</source>
        <translation>Zelvane ist ein Mediaplayer für Linux-Desktop-Computer.</translation>
    </message>
    <message id="privacy_p2">
        <source>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</source>
        <translation>Wir betreiben keine IPTV-Inhaltsserver. Du verbindest dich mit den Zugangsdaten deines Anbieters (Xtream-Codes-kompatibel) oder mit dem Code deines Resellers.</translation>
    </message>
    <message id="privacy_li1">
        <source>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</source>
        <translation>Zugangsdaten werden nur auf diesem Computer gespeichert (das Passwort im Schlüsselbund des Systems) und dienen nur der Verbindung zu deinem Anbieter.</translation>
    </message>
    <message id="privacy_li2">
        <source>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</source>
        <translation>Wir verkaufen keine personenbezogenen Daten an Dritte. Wir nutzen weder Analysen noch Werbetracking.</translation>
    </message>
    <message id="privacy_li3">
        <source>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</source>
        <translation>Netzwerkzugriff wird benötigt, um den Katalog Live / VOD / Serien zu laden, Streams deines Anbieters abzuspielen und das Branding des Resellers zu laden.</translation>
    </message>
    <message id="privacy_li4">
        <source>You can clear saved credentials in Settings or by signing out.</source>
        <translation>Gespeicherte Zugangsdaten kannst du in den Einstellungen oder durch Abmelden löschen.</translation>
    </message>
    <message id="privacy_li5">
        <source>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</source>
        <extracomment>%1: the contact address, filled in by the app</extracomment>
        <translation>Kontakt: Support über deinen Händler „Orvelt“ / Website der App (Zelvane) · %1</translation>
    </message>
    <message id="privacy_p3">
        <source>By using this app you confirm you have the legal right to access the media you play.</source>
        <translation>Mit der Nutzung dieser App bestätigst du, dass du rechtmäßig auf die Inhalte zugreifen darfst, die du abspielst.</translation>
    </message>
    <message id="sports">
        <source>SPORTS</source>
        <translation>SPORT</translation>
    </message>
    <message id="sports_sub">
        <source>matches</source>
        <translation>Spiele</translation>
    </message>
    <message id="live_badge">
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message id="now_playing">
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message id="no_epg">
        <source>No EPG.</source>
        <translation>Kein EPG.</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message id="subs_off">
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message id="resume_title">
        <source>Continue watching?</source>
        <translation>Weiterschauen?</translation>
    </message>
    <message id="resume_msg">
        <source>Saved progress at %1.</source>
        <extracomment>%1: the saved playback time</extracomment>
        <translation>Fortschritt gespeichert bei %1.</translation>
    </message>
    <message id="playback">
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message id="stream_format">
        <source>Stream format</source>
        <translation>Stream-Format</translation>
    </message>
    <message id="format_auto">
        <source>Auto (TS/HLS)</source>
        <translation>Auto (TS/HLS)</translation>
    </message>
    <message id="autoplay_next">
        <source>Play next episode</source>
        <translation>Nächste Folge abspielen</translation>
    </message>
    <message id="sport_error">
        <source>Could not load matches.</source>
        <translation>Spiele konnten nicht geladen werden.</translation>
    </message>
    <message id="sport_no_channel">
        <source>No channel for this match.</source>
        <translation>Kein Sender für dieses Spiel.</translation>
    </message>
    <message id="sport_loading">
        <source>Loading matches…</source>
        <translation>Spiele werden geladen…</translation>
    </message>
    <message id="sport_empty">
        <source>No matches for this filter.</source>
        <translation>Keine Spiele für diesen Filter.</translation>
    </message>
    <message id="sport_live_badge">
        <source>🔴 LIVE</source>
        <translation>🔴 LIVE</translation>
    </message>
    <message id="radio">
        <source>Radio</source>
        <translation>Radio</translation>
    </message>
    <message id="recent_watched">
        <source>Recently watched</source>
        <translation>Zuletzt angesehen</translation>
    </message>
    <message id="recent_added">
        <source>Recently added</source>
        <translation>Kürzlich hinzugefügt</translation>
    </message>
    <message id="fav_short">
        <source>Fav</source>
        <translation>Fav</translation>
    </message>
    <message id="theme_classic">
        <source>Classic</source>
        <translation>Classic</translation>
    </message>
    <message id="theme_movie">
        <source>Movie UI</source>
        <translation>Movie UI</translation>
    </message>
    <message id="theme_portal">
        <source>Portal UI</source>
        <translation>Portal UI</translation>
    </message>
    <message id="settings_cat_playlist">
        <source>Playlist</source>
        <translation>Playlist</translation>
    </message>
    <message id="settings_cat_privacy">
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message id="tab_session">
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message id="playback_buffer">
        <source>Buffer</source>
        <translation>Puffer</translation>
    </message>
    <message id="buffer_fast">
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message id="buffer_normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="buffer_stable">
        <source>Stable</source>
        <translation>Stabil</translation>
    </message>
    <message id="aspect">
        <source>Aspect</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message id="aspect_fit">
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message id="aspect_fill">
        <source>Fill</source>
        <translation>Füllen</translation>
    </message>
    <message id="aspect_stretch">
        <source>Stretch</source>
        <translation>Strecken</translation>
    </message>
    <message id="player_engine_hint">
        <source>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</source>
        <translation>Wiedergabe: GStreamer für HLS, H.264 und HEVC; FFmpeg, wenn ein Sender TS, MPEG-2 oder MKV benötigt.</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting…</source>
        <translation>Verbindung wird wiederhergestellt…</translation>
    </message>
    <message id="reconnecting_attempt">
        <source>Reconnecting… attempt %1</source>
        <extracomment>%1: the attempt number</extracomment>
        <translation>Verbindung wird wiederhergestellt… Versuch %1</translation>
    </message>
    <message id="no_connection">
        <source>No connection</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message id="parental_on">
        <source>Enable parental control</source>
        <translation>Kindersicherung aktivieren</translation>
    </message>
    <message id="parental_off">
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message id="parental_unlock">
        <source>Unlock 30 min</source>
        <translation>30 Min. entsperren</translation>
    </message>
    <message id="parental_status_on">
        <source>Parental on. Adult categories are hidden.</source>
        <translation>Kindersicherung aktiv. Erwachsenenkategorien sind ausgeblendet.</translation>
    </message>
    <message id="parental_status_off">
        <source>Parental is off.</source>
        <translation>Kindersicherung deaktiviert.</translation>
    </message>
    <message id="pin_confirm">
        <source>Confirm PIN</source>
        <translation>PIN bestätigen</translation>
    </message>
    <message id="pin_mismatch">
        <source>PINs do not match.</source>
        <translation>Die PINs stimmen nicht überein.</translation>
    </message>
    <message id="pin_wrong">
        <source>Wrong PIN.</source>
        <translation>Falsche PIN.</translation>
    </message>
    <message id="pin_short">
        <source>PIN must be 4 digits.</source>
        <translation>PIN muss 4 Ziffern haben.</translation>
    </message>
    <message id="clear_recent">
        <source>Clear recent</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message id="clear_progress">
        <source>Clear progress</source>
        <translation>Fortschritt löschen</translation>
    </message>
    <message id="reseller_connect_fail">
        <source>Could not reach the reseller service. Check the connection and try again.</source>
        <translation>Der Reseller-Dienst ist nicht erreichbar. Prüfe die Verbindung und versuche es erneut.</translation>
    </message>
    <message id="password_not_kept">
        <source>The password was not kept. Type it again to sign in.</source>
        <translation>Das Passwort wurde nicht gespeichert. Gib es erneut ein, um dich anzumelden.</translation>
    </message>
    <message id="password_not_remembered">
        <source>The password will not be remembered: the system keyring did not accept it.</source>
        <translation>Das Passwort wird nicht gespeichert: Der Schlüsselbund des Systems hat es nicht angenommen.</translation>
    </message>
    <message id="password_not_read">
        <source>The password could not be read from the system keyring. Type it to sign in.</source>
        <translation>Das Passwort konnte nicht aus dem Schlüsselbund des Systems gelesen werden. Gib es ein, um dich anzumelden.</translation>
    </message>
</context>
</TS>
