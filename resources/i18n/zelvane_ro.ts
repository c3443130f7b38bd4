<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro" sourcelanguage="en">
<context>
    <name></name>
    <message id="app_name">
        <source>Zelvane</source>
        <translation>Zelvane</translation>
    </message>
    <message id="reseller_label">
        <source>Reseller no.</source>
        <translation>Nr. reseller</translation>
    </message>
    <message id="reseller_ph">
        <source>e.g. %1</source>
        <extracomment>%1: the demo provider code, filled in by the app</extracomment>
        <translation>Ex: %1</translation>
    </message>
    <message id="load">
        <source>Load</source>
        <translation>Încarcă</translation>
    </message>
    <message id="choose_server">
        <source>Choose server</source>
        <translation>Alege serverul</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Utilizator</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Parolă</translation>
    </message>
    <message id="show_password">
        <source>Show password</source>
        <translation>Arată parola</translation>
    </message>
    <message id="hide_password">
        <source>Hide password</source>
        <translation>Ascunde parola</translation>
    </message>
    <message id="sign_in">
        <source>Sign in</source>
        <translation>Autentificare</translation>
    </message>
    <message id="login_hint">
        <source>Enter your reseller number and tap Load. Then pick a server and sign in.</source>
        <translation>Introdu numărul de reseller și apasă Încarcă. Apoi alege serverul și autentifică-te.</translation>
    </message>
    <message id="need_reseller">
        <source>Enter the reseller number and tap Load.</source>
        <translation>Introdu numărul de reseller și apasă Încarcă.</translation>
    </message>
    <message id="need_reseller_hosts">
        <source>This reseller has no servers configured.</source>
        <translation>Acest reseller nu are servere configurate.</translation>
    </message>
    <message id="invalid_reseller">
        <source>Invalid reseller code</source>
        <translation>Cod de reseller invalid</translation>
    </message>
    <message id="login_incorrect">
        <source>Incorrect username or password.</source>
        <translation>Nume de utilizator sau parolă incorecte.</translation>
    </message>
    <message id="login_connect_fail">
        <source>Could not connect. Check the server.</source>
        <translation>Nu s-a putut conecta. Verifică serverul.</translation>
    </message>
    <message id="server_no_json">
        <source>The server did not respond correctly.</source>
        <translation>Serverul nu a răspuns corect.</translation>
    </message>
    <message id="live_tv">
        <source>LIVE TV</source>
        <translation>TV LIVE</translation>
    </message>
    <message id="movies">
        <source>MOVIES</source>
        <translation>FILME</translation>
    </message>
    <message id="series">
        <source>SERIES</source>
        <translation>SERIALE</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Setări</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Caută</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>Toate</translation>
    </message>
    <message id="favorites">
        <source>★ Favorites</source>
        <translation>★ Favorite</translation>
    </message>
    <message id="play">
        <source>Play</source>
        <translation>Redă</translation>
    </message>
    <message id="resume_continue">
        <source>Continue</source>
        <translation>Continuă</translation>
    </message>
    <message id="resume_start">
        <source>From start</source>
        <translation>De la început</translation>
    </message>
    <message id="privacy">
        <source>Privacy policy</source>
        <translation>Politica de confidențialitate</translation>
    </message>
    <message id="logout">
        <source>Sign out</source>
        <translation>Deconectare</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Cont</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Limbă</translation>
    </message>
    <message id="server">
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message id="status">
        <source>Status</source>
        <translation>Stare</translation>
    </message>
    <message id="expires">
        <source>Expires</source>
        <translation>Expiră</translation>
    </message>
    <message id="expiry_warn_title">
        <source>Renewal required</source>
        <translation>Reînnoire necesară</translation>
    </message>
    <message id="expiry_warn_msg_body">
        <source>Your access will expire in %1 days. Renew on time to avoid service interruption.</source>
        <extracomment>%1: number of days</extracomment>
        <translation>Accesul tău expiră în %1 zile. Reînnoiește la timp pentru a evita întreruperea serviciului.</translation>
    </message>
    <message id="expiry_warn_msg_one_body">
        <source>Your access expires tomorrow. Renew today to avoid any interruption.</source>
        <translation>Accesul tău expiră mâine. Reînnoiește astăzi pentru a evita orice întrerupere.</translation>
    </message>
    <message id="expiry_warn_msg_today_body">
        <source>Your access expires today. Contact your provider to renew as soon as possible.</source>
        <translation>Accesul tău expiră astăzi. Contactează furnizorul pentru a-l reînnoi cât mai curând.</translation>
    </message>
    <message id="expiry_warn_badge_days">
        <source>%1 days left</source>
        <extracomment>%1: number of days</extracomment>
        <translation>%1 zile rămase</translation>
    </message>
    <message id="expiry_warn_badge_one">
        <source>1 day left</source>
        <translation>1 zi rămasă</translation>
    </message>
    <message id="expiry_warn_badge_today">
        <source>Expires today</source>
        <translation>Expiră astăzi</translation>
    </message>
    <message id="expiry_warn_date_line">
        <source>Expiry date: %1</source>
        <extracomment>%1: the expiry date</extracomment>
        <translation>Data expirării: %1</translation>
    </message>
    <message id="expiry_warn_ok">
        <source>Got it</source>
        <translation>Am înțeles</translation>
    </message>
    <message id="connections">
        <source>Connections</source>
        <translation>Conexiuni</translation>
    </message>
    <message id="refresh">
        <source>Refresh catalog</source>
        <translation>Actualizează catalogul</translation>
    </message>
    <message id="profiles">
        <source>Profiles</source>
        <translation>Profiluri</translation>
    </message>
    <message id="add_profile">
        <source>Add profile</source>
        <translation>Adaugă profil</translation>
    </message>
    <message id="connecting">
        <source>Connecting…</source>
        <translation>Se conectează…</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Se încarcă…</translation>
    </message>
    <message id="no_items">
        <source>Nothing here.</source>
        <translation>Nu există conținut.</translation>
    </message>
    <message id="seasons">
        <source>Seasons</source>
        <translation>Sezoane</translation>
    </message>
    <message id="episodes">
        <source>Episodes</source>
        <translation>Episoade</translation>
    </message>
    <message id="audio">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="mute">
        <source>Mute</source>
        <translation>Fără sunet</translation>
    </message>
    <message id="subs">
        <source>Subtitles</source>
        <translation>Subtitrări</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Înapoi</translation>
    </message>
    <message id="exit">
        <source>Quit</source>
        <translation>Ieșire</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Anulează</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="fullscreen">
        <source>Full screen</source>
        <translation>Ecran complet</translation>
    </message>
    <message id="windowed">
        <source>Window</source>
        <translation>Fereastră</translation>
    </message>
    <message id="parental">
        <source>Parental control</source>
        <translation>Control parental</translation>
    </message>
    <message id="pin">
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message id="clear_session">
        <source>Clear session</source>
        <translation>Șterge sesiunea</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Versiune</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Temă</translation>
    </message>
    <message id="contact">
        <source>Contact</source>
        <translation>Contact</translation>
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
        <translation>canale</translation>
    </message>
    <message id="items">
        <source>titles</source>
        <translation>titluri</translation>
    </message>
    <message id="recent_movies">
        <source>Recent movies</source>
        <translation>Filme recente</translation>
    </message>
    <message id="recent_series">
        <source>Recent series</source>
        <translation>Seriale recente</translation>
    </message>
    <message id="portal_recent_movies">
        <source>10 recently added movies</source>
        <translation>Cele mai noi 10 filme</translation>
    </message>
    <message id="portal_recent_series">
        <source>10 recently added series</source>
        <translation>Cele mai noi 10 seriale</translation>
    </message>
    <message id="demo_chip">
        <source>DEMO</source>
        <translation>DEMO</translation>
    </message>
    <message id="privacy_url">
        <source>https://zelvane.app/en/privacy</source>
        <translation>https://zelvane.app/ro/privacy</translation>
    </message>
    <message id="privacy_updated">
        <source>Last updated: 4 October 2026</source>
        <translation>Ultima actualizare: 4 octombrie 2026</translation>
    </message>
    <message id="privacy_p1">
        <source>Zelvane is a media player for Linux desktop computers.</source>
        <translation>Zelvane este un player multimedia pentru calculatoare cu Linux.</translation>
    </message>
    <message id="privacy_p2">
        <source>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</source>
        <translation>Nu operăm servere de conținut IPTV. Te conectezi cu datele de acces de la furnizorul tău (compatibil Xtream Codes) sau cu codul reseller-ului tău.</translation>
    </message>
    <message id="privacy_li1">
        <source>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</source>
        <translation>Datele de acces se păstrează doar pe acest calculator (parola, în inelul de chei al sistemului) și servesc doar la conectarea cu furnizorul tău.</translation>
    </message>
    <message id="privacy_li2">
        <source>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</source>
        <translation>Nu vindem date personale către terți. Nu folosim analize sau urmărire publicitară.</translation>
    </message>
    <message id="privacy_li3">
        <source>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</source>
        <translation>Accesul la rețea este necesar pentru a încărca catalogul Live / VOD / Seriale, pentru redarea de la furnizorul tău și pentru personalizarea reseller-ului.</translation>
    </message>
    <message id="privacy_li4">
        <source>You can clear saved credentials in Settings or by signing out.</source>
        <translation>Poți șterge datele de acces salvate din Setări sau deconectându-te.</translation>
    </message>
    <message id="privacy_li5">
        <source>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</source>
        <extracomment>%1: the contact address, filled in by the app</extracomment>
        <translation>Contact: asistență prin vânzătorul tău „Orvelt” / site-ul aplicației (Zelvane) · %1</translation>
    </message>
    <message id="privacy_p3">
        <source>By using this app you confirm you have the legal right to access the media you play.</source>
        <translation>Folosind această aplicație confirmi că ai dreptul legal de a accesa conținutul pe care îl redai.</translation>
    </message>
    <message id="sports">
        <source>SPORTS</source>
        <translation>SPORT</translation>
    </message>
    <message id="sports_sub">
        <source>matches</source>
        <translation>meciuri</translation>
    </message>
    <message id="live_badge">
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message id="now_playing">
        <source>Now</source>
        <translation>Acum</translation>
    </message>
    <message id="no_epg">
        <source>No EPG.</source>
        <translation>Fără ghid EPG.</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Reîncearcă</translation>
    </message>
    <message id="subs_off">
        <source>Off</source>
        <translation>Fără subtitrări</translation>
    </message>
    <message id="resume_title">
        <source>Continue watching?</source>
        <translation>Continui vizionarea?</translation>
    </message>
    <message id="resume_msg">
        <source>Saved progress at %1.</source>
        <extracomment>%1: the saved playback time</extracomment>
        <translation>Progres salvat la %1.</translation>
    </message>
    <message id="playback">
        <source>Playback</source>
        <translation>Redare</translation>
    </message>
    <message id="stream_format">
        <source>Stream format</source>
        <translation>Format stream</translation>
    </message>
    <message id="format_auto">
        <source>Auto (TS/HLS)</source>
        <translation>Auto (TS/HLS)</translation>
    </message>
    <message id="autoplay_next">
        <source>Play next episode</source>
        <translation>Redă episodul următor</translation>
    </message>
    <message id="sport_error">
        <source>Could not load matches.</source>
        <translation>Meciurile nu au putut fi încărcate.</translation>
    </message>
    <message id="sport_no_channel">
        <source>No channel for this match.</source>
        <translation>Nu există canal pentru acest meci.</translation>
    </message>
    <message id="sport_loading">
        <source>Loading matches…</source>
        <translation>Se încarcă meciurile…</translation>
    </message>
    <message id="sport_empty">
        <source>No matches for this filter.</source>
        <translation>Nu există meciuri pentru acest filtru.</translation>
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
        <translation>Vizionate recent</translation>
    </message>
    <message id="recent_added">
        <source>Recently added</source>
        <translation>Adăugate recent</translation>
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
        <translation>Listă</translation>
    </message>
    <message id="settings_cat_privacy">
        <source>Privacy</source>
        <translation>Confidențialitate</translation>
    </message>
    <message id="tab_session">
        <source>Session</source>
        <translation>Sesiune</translation>
    </message>
    <message id="playback_buffer">
        <source>Buffer</source>
        <translation>Buffer</translation>
    </message>
    <message id="buffer_fast">
        <source>Fast</source>
        <translation>Rapid</translation>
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
        <translation>Aspect</translation>
    </message>
    <message id="aspect_fit">
        <source>Fit</source>
        <translation>Încadrează</translation>
    </message>
    <message id="aspect_fill">
        <source>Fill</source>
        <translation>Umple</translation>
    </message>
    <message id="aspect_stretch">
        <source>Stretch</source>
        <translation>Întinde</translation>
    </message>
    <message id="player_engine_hint">
        <source>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</source>
        <translation>Motoare: GStreamer pentru HLS, H.264 și HEVC; FFmpeg când un canal necesită TS, MPEG-2 sau MKV.</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting…</source>
        <translation>Se reconectează…</translation>
    </message>
    <message id="reconnecting_attempt">
        <source>Reconnecting… attempt %1</source>
        <extracomment>%1: the attempt number</extracomment>
        <translation>Se reconectează… încercarea %1</translation>
    </message>
    <message id="no_connection">
        <source>No connection</source>
        <translation>Fără conexiune</translation>
    </message>
    <message id="parental_on">
        <source>Enable parental control</source>
        <translation>Activează controlul parental</translation>
    </message>
    <message id="parental_off">
        <source>Disable</source>
        <translation>Dezactivează</translation>
    </message>
    <message id="parental_unlock">
        <source>Unlock 30 min</source>
        <translation>Deblochează 30 min</translation>
    </message>
    <message id="parental_status_on">
        <source>Parental on. Adult categories are hidden.</source>
        <translation>Control parental activ. Categoriile pentru adulți sunt ascunse.</translation>
    </message>
    <message id="parental_status_off">
        <source>Parental is off.</source>
        <translation>Control parental dezactivat.</translation>
    </message>
    <message id="pin_confirm">
        <source>Confirm PIN</source>
        <translation>Confirmă PIN-ul</translation>
    </message>
    <message id="pin_mismatch">
        <source>PINs do not match.</source>
        <translation>PIN-urile nu coincid.</translation>
    </message>
    <message id="pin_wrong">
        <source>Wrong PIN.</source>
        <translation>PIN incorect.</translation>
    </message>
    <message id="pin_short">
        <source>PIN must be 4 digits.</source>
        <translation>PIN-ul trebuie să aibă 4 cifre.</translation>
    </message>
    <message id="clear_recent">
        <source>Clear recent</source>
        <translation>Șterge istoricul recent</translation>
    </message>
    <message id="clear_progress">
        <source>Clear progress</source>
        <translation>Șterge progresul</translation>
    </message>
    <message id="reseller_connect_fail">
        <source>Could not reach the reseller service. Check the connection and try again.</source>
        <translation>Serviciul reseller-ului nu poate fi contactat. Verifică conexiunea și încearcă din nou.</translation>
    </message>
    <message id="password_not_kept">
        <source>The password was not kept. Type it again to sign in.</source>
        <translation>Parola nu a fost păstrată. Introdu-o din nou pentru a te autentifica.</translation>
    </message>
    <message id="password_not_remembered">
        <source>The password will not be remembered: the system keyring did not accept it.</source>
        <translation>Parola nu va fi reținută: portcheiul sistemului nu a acceptat-o.</translation>
    </message>
    <message id="password_not_read">
        <source>The password could not be read from the system keyring. Type it to sign in.</source>
        <translation>Parola nu a putut fi citită din portcheiul sistemului. Introdu-o pentru a te autentifica.</translation>
    </message>
</context>
</TS>
