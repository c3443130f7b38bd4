<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu" sourcelanguage="en">
<context>
    <name></name>
    <message id="app_name">
        <source>Zelvane</source>
        <translation>Zelvane</translation>
    </message>
    <message id="reseller_label">
        <source>Reseller no.</source>
        <translation>Viszonteladói szám</translation>
    </message>
    <message id="reseller_ph">
        <source>e.g. %1</source>
        <extracomment>%1: the demo provider code, filled in by the app</extracomment>
        <translation>Pl. %1</translation>
    </message>
    <message id="load">
        <source>Load</source>
        <translation>Betöltés</translation>
    </message>
    <message id="choose_server">
        <source>Choose server</source>
        <translation>Szerver kiválasztása</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Felhasználónév</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message id="show_password">
        <source>Show password</source>
        <translation>Jelszó megjelenítése</translation>
    </message>
    <message id="hide_password">
        <source>Hide password</source>
        <translation>Jelszó elrejtése</translation>
    </message>
    <message id="sign_in">
        <source>Sign in</source>
        <translation>Bejelentkezés</translation>
    </message>
    <message id="login_hint">
        <source>Enter your reseller number and tap Load. Then pick a server and sign in.</source>
        <translation>Add meg a viszonteladói számot, és nyomd meg a Betöltés gombot. Ezután válassz szervert, és jelentkezz be.</translation>
    </message>
    <message id="need_reseller">
        <source>Enter the reseller number and tap Load.</source>
        <translation>Add meg a viszonteladói számot, és nyomd meg a Betöltés gombot.</translation>
    </message>
    <message id="need_reseller_hosts">
        <source>This reseller has no servers configured.</source>
        <translation>Ehhez a viszonteladóhoz nincs beállítva szerver.</translation>
    </message>
    <message id="invalid_reseller">
        <source>Invalid reseller code</source>
        <translation>Érvénytelen viszonteladói kód</translation>
    </message>
    <message id="login_incorrect">
        <source>Incorrect username or password.</source>
        <translation>Hibás felhasználónév vagy jelszó.</translation>
    </message>
    <message id="login_connect_fail">
        <source>Could not connect. Check the server.</source>
        <translation>Nem sikerült csatlakozni. Ellenőrizd a szervert.</translation>
    </message>
    <message id="server_no_json">
        <source>The server did not respond correctly.</source>
        <translation>A szerver nem válaszolt megfelelően.</translation>
    </message>
    <message id="live_tv">
        <source>LIVE TV</source>
        <translation>ÉLŐ TV</translation>
    </message>
    <message id="movies">
        <source>MOVIES</source>
        <translation>FILMEK</translation>
    </message>
    <message id="series">
        <source>SERIES</source>
        <translation>SOROZATOK</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Beállítások</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Keresés</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>Összes</translation>
    </message>
    <message id="favorites">
        <source>★ Favorites</source>
        <translation>★ Kedvencek</translation>
    </message>
    <message id="play">
        <source>Play</source>
        <translation>Lejátszás</translation>
    </message>
    <message id="resume_continue">
        <source>Continue</source>
        <translation>Folytatás</translation>
    </message>
    <message id="resume_start">
        <source>From start</source>
        <translation>Az elejéről</translation>
    </message>
    <message id="privacy">
        <source>Privacy policy</source>
        <translation>Adatvédelmi irányelvek</translation>
    </message>
    <message id="logout">
        <source>Sign out</source>
        <translation>Kijelentkezés</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Fiók</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message id="server">
        <source>Server</source>
        <translation>Szerver</translation>
    </message>
    <message id="status">
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message id="expires">
        <source>Expires</source>
        <translation>Lejár</translation>
    </message>
    <message id="expiry_warn_title">
        <source>Renewal required</source>
        <translation>Megújítás szükséges</translation>
    </message>
    <message id="expiry_warn_msg_body">
        <source>Your access will expire in %1 days. Renew on time to avoid service interruption.</source>
        <extracomment>%1: number of days</extracomment>
        <translation>A hozzáférésed %1 nap múlva lejár. Újítsd meg időben, hogy ne szakadjon meg a szolgáltatás.</translation>
    </message>
    <message id="expiry_warn_msg_one_body">
        <source>Your access expires tomorrow. Renew today to avoid any interruption.</source>
        <translation>A hozzáférésed holnap lejár. Újítsd meg még ma, hogy elkerüld a megszakítást.</translation>
    </message>
    <message id="expiry_warn_msg_today_body">
        <source>Your access expires today. Contact your provider to renew as soon as possible.</source>
        <translation>A hozzáférésed ma lejár. Vedd fel a kapcsolatot a szolgáltatóddal, hogy mielőbb megújítsd.</translation>
    </message>
    <message id="expiry_warn_badge_days">
        <source>%1 days left</source>
        <extracomment>%1: number of days</extracomment>
        <translation>%1 nap van hátra</translation>
    </message>
    <message id="expiry_warn_badge_one">
        <source>1 day left</source>
        <translation>1 nap van hátra</translation>
    </message>
    <message id="expiry_warn_badge_today">
        <source>Expires today</source>
        <translation>Ma jár le</translation>
    </message>
    <message id="expiry_warn_date_line">
        <source>Expiry date: %1</source>
        <extracomment>%1: the expiry date</extracomment>
        <translation>Lejárat dátuma: %1</translation>
    </message>
    <message id="expiry_warn_ok">
        <source>Got it</source>
        <translation>Értem</translation>
    </message>
    <message id="connections">
        <source>Connections</source>
        <translation>Kapcsolatok</translation>
    </message>
    <message id="refresh">
        <source>Refresh catalog</source>
        <translation>Katalógus frissítése</translation>
    </message>
    <message id="profiles">
        <source>Profiles</source>
        <translation>Profilok</translation>
    </message>
    <message id="add_profile">
        <source>Add profile</source>
        <translation>Profil hozzáadása</translation>
    </message>
    <message id="connecting">
        <source>Connecting…</source>
        <translation>Csatlakozás…</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Betöltés…</translation>
    </message>
    <message id="no_items">
        <source>Nothing here.</source>
        <translation>Nincs tartalom.</translation>
    </message>
    <message id="seasons">
        <source>Seasons</source>
        <translation>Évadok</translation>
    </message>
    <message id="episodes">
        <source>Episodes</source>
        <translation>Epizódok</translation>
    </message>
    <message id="audio">
        <source>Audio</source>
        <translation>Hang</translation>
    </message>
    <message id="mute">
        <source>Mute</source>
        <translation>Némítás</translation>
    </message>
    <message id="subs">
        <source>Subtitles</source>
        <translation>Feliratok</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message id="exit">
        <source>Quit</source>
        <translation>Kilépés</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="fullscreen">
        <source>Full screen</source>
        <translation>Teljes képernyő</translation>
    </message>
    <message id="windowed">
        <source>Window</source>
        <translation>Ablak</translation>
    </message>
    <message id="parental">
        <source>Parental control</source>
        <translation>Szülői felügyelet</translation>
    </message>
    <message id="pin">
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message id="clear_session">
        <source>Clear session</source>
        <translation>Munkamenet törlése</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Verzió</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Téma</translation>
    </message>
    <message id="contact">
        <source>Contact</source>
        <translation>Kapcsolat</translation>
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
        <translation>Viszonteladó: %1</translation>
    </message>
    <message id="channels">
        <source>channels</source>
        <translation>csatorna</translation>
    </message>
    <message id="items">
        <source>titles</source>
        <translation>cím</translation>
    </message>
    <message id="recent_movies">
        <source>Recent movies</source>
        <translation>Legújabb filmek</translation>
    </message>
    <message id="recent_series">
        <source>Recent series</source>
        <translation>Legújabb sorozatok</translation>
    </message>
    <message id="portal_recent_movies">
        <source>10 recently added movies</source>
        <translation>A 10 legújabb film</translation>
    </message>
    <message id="portal_recent_series">
        <source>10 recently added series</source>
        <translation>A 10 legújabb sorozat</translation>
    </message>
    <message id="demo_chip">
        <source>DEMO</source>
        <translation>DEMÓ</translation>
    </message>
    <message id="privacy_url">
        <source>https://zelvane.app/en/privacy</source>
        <translation>https://zelvane.app/hu/privacy</translation>
    </message>
    <message id="privacy_updated">
        <source>Last updated: 4 October 2026</source>
        <translation>Frissítve: 2026. október 4.</translation>
    </message>
    <message id="privacy_p1">
        <source>Zelvane is a media player for Linux desktop computers.</source>
        <translation>A Zelvane médialejátszó Linuxos asztali számítógépekre.</translation>
    </message>
    <message id="privacy_p2">
        <source>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</source>
        <translation>Nem üzemeltetünk IPTV-tartalomszervereket. A szolgáltatódtól kapott belépési adatokkal (Xtream Codes-kompatibilis) vagy a viszonteladód kódjával csatlakozol.</translation>
    </message>
    <message id="privacy_li1">
        <source>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</source>
        <translation>A belépési adatokat csak ezen a számítógépen tároljuk (a jelszót a rendszer kulcstartójában), és csak a szolgáltatódhoz való csatlakozásra használjuk.</translation>
    </message>
    <message id="privacy_li2">
        <source>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</source>
        <translation>Személyes adatokat nem adunk el harmadik félnek. Nem használunk analitikát és reklámcélú követést.</translation>
    </message>
    <message id="privacy_li3">
        <source>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</source>
        <translation>Hálózati hozzáférés szükséges az Élő / VOD / Sorozatok katalógus betöltéséhez, a szolgáltatódtól érkező adások lejátszásához és a viszonteladó arculatának betöltéséhez.</translation>
    </message>
    <message id="privacy_li4">
        <source>You can clear saved credentials in Settings or by signing out.</source>
        <translation>A mentett belépési adatokat a Beállításokban vagy kijelentkezéssel törölheted.</translation>
    </message>
    <message id="privacy_li5">
        <source>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</source>
        <extracomment>%1: the contact address, filled in by the app</extracomment>
        <translation>Kapcsolat: támogatás az értékesítődön („Orvelt”) / az alkalmazás weboldalán (Zelvane) keresztül · %1</translation>
    </message>
    <message id="privacy_p3">
        <source>By using this app you confirm you have the legal right to access the media you play.</source>
        <translation>Az alkalmazás használatával megerősíted, hogy jogosan férsz hozzá a lejátszott tartalmakhoz.</translation>
    </message>
    <message id="sports">
        <source>SPORTS</source>
        <translation>SPORT</translation>
    </message>
    <message id="sports_sub">
        <source>matches</source>
        <translation>mérkőzés</translation>
    </message>
    <message id="live_badge">
        <source>LIVE</source>
        <translation>ÉLŐ</translation>
    </message>
    <message id="now_playing">
        <source>Now</source>
        <translation>Most</translation>
    </message>
    <message id="no_epg">
        <source>No EPG.</source>
        <translation>Nincs EPG.</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Újra</translation>
    </message>
    <message id="subs_off">
        <source>Off</source>
        <translation>Kikapcsolva</translation>
    </message>
    <message id="resume_title">
        <source>Continue watching?</source>
        <translation>Folytatod a megtekintést?</translation>
    </message>
    <message id="resume_msg">
        <source>Saved progress at %1.</source>
        <extracomment>%1: the saved playback time</extracomment>
        <translation>Mentett állapot: %1.</translation>
    </message>
    <message id="playback">
        <source>Playback</source>
        <translation>Lejátszás</translation>
    </message>
    <message id="stream_format">
        <source>Stream format</source>
        <translation>Streamformátum</translation>
    </message>
    <message id="format_auto">
        <source>Auto (TS/HLS)</source>
        <translation>Auto (TS/HLS)</translation>
    </message>
    <message id="autoplay_next">
        <source>Play next episode</source>
        <translation>Következő epizód lejátszása</translation>
    </message>
    <message id="sport_error">
        <source>Could not load matches.</source>
        <translation>Nem sikerült betölteni a mérkőzéseket.</translation>
    </message>
    <message id="sport_no_channel">
        <source>No channel for this match.</source>
        <translation>Ehhez a mérkőzéshez nincs csatorna.</translation>
    </message>
    <message id="sport_loading">
        <source>Loading matches…</source>
        <translation>Mérkőzések betöltése…</translation>
    </message>
    <message id="sport_empty">
        <source>No matches for this filter.</source>
        <translation>Ehhez a szűrőhöz nincs mérkőzés.</translation>
    </message>
    <message id="sport_live_badge">
        <source>🔴 LIVE</source>
        <translation>🔴 LIVE</translation>
    </message>
    <message id="radio">
        <source>Radio</source>
        <translation>Rádió</translation>
    </message>
    <message id="recent_watched">
        <source>Recently watched</source>
        <translation>Nemrég megtekintett</translation>
    </message>
    <message id="recent_added">
        <source>Recently added</source>
        <translation>Nemrég hozzáadott</translation>
    </message>
    <message id="fav_short">
        <source>Fav</source>
        <translation>Kedv.</translation>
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
        <translation>Lista</translation>
    </message>
    <message id="settings_cat_privacy">
        <source>Privacy</source>
        <translation>Adatvédelem</translation>
    </message>
    <message id="tab_session">
        <source>Session</source>
        <translation>Munkamenet</translation>
    </message>
    <message id="playback_buffer">
        <source>Buffer</source>
        <translation>Puffer</translation>
    </message>
    <message id="buffer_fast">
        <source>Fast</source>
        <translation>Gyors</translation>
    </message>
    <message id="buffer_normal">
        <source>Normal</source>
        <translation>Normál</translation>
    </message>
    <message id="buffer_stable">
        <source>Stable</source>
        <translation>Stabil</translation>
    </message>
    <message id="aspect">
        <source>Aspect</source>
        <translation>Képarány</translation>
    </message>
    <message id="aspect_fit">
        <source>Fit</source>
        <translation>Illesztés</translation>
    </message>
    <message id="aspect_fill">
        <source>Fill</source>
        <translation>Kitöltés</translation>
    </message>
    <message id="aspect_stretch">
        <source>Stretch</source>
        <translation>Nyújtás</translation>
    </message>
    <message id="player_engine_hint">
        <source>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</source>
        <translation>Lejátszómotorok: GStreamer a HLS, H.264 és HEVC tartalmakhoz; FFmpeg, ha egy csatornához TS, MPEG-2 vagy MKV kell.</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting…</source>
        <translation>Újracsatlakozás…</translation>
    </message>
    <message id="reconnecting_attempt">
        <source>Reconnecting… attempt %1</source>
        <extracomment>%1: the attempt number</extracomment>
        <translation>Újracsatlakozás… %1. kísérlet</translation>
    </message>
    <message id="no_connection">
        <source>No connection</source>
        <translation>Nincs kapcsolat</translation>
    </message>
    <message id="parental_on">
        <source>Enable parental control</source>
        <translation>Szülői felügyelet bekapcsolása</translation>
    </message>
    <message id="parental_off">
        <source>Disable</source>
        <translation>Kikapcsolás</translation>
    </message>
    <message id="parental_unlock">
        <source>Unlock 30 min</source>
        <translation>Feloldás 30 percre</translation>
    </message>
    <message id="parental_status_on">
        <source>Parental on. Adult categories are hidden.</source>
        <translation>Szülői felügyelet bekapcsolva. A felnőtt kategóriák rejtve vannak.</translation>
    </message>
    <message id="parental_status_off">
        <source>Parental is off.</source>
        <translation>Szülői felügyelet kikapcsolva.</translation>
    </message>
    <message id="pin_confirm">
        <source>Confirm PIN</source>
        <translation>PIN megerősítése</translation>
    </message>
    <message id="pin_mismatch">
        <source>PINs do not match.</source>
        <translation>A PIN-kódok nem egyeznek.</translation>
    </message>
    <message id="pin_wrong">
        <source>Wrong PIN.</source>
        <translation>Hibás PIN.</translation>
    </message>
    <message id="pin_short">
        <source>PIN must be 4 digits.</source>
        <translation>A PIN 4 számjegyű legyen.</translation>
    </message>
    <message id="clear_recent">
        <source>Clear recent</source>
        <translation>Előzmények törlése</translation>
    </message>
    <message id="clear_progress">
        <source>Clear progress</source>
        <translation>Előrehaladás törlése</translation>
    </message>
    <message id="reseller_connect_fail">
        <source>Could not reach the reseller service. Check the connection and try again.</source>
        <translation>A viszonteladói szolgáltatás nem érhető el. Ellenőrizd a kapcsolatot, és próbáld újra.</translation>
    </message>
    <message id="password_not_kept">
        <source>The password was not kept. Type it again to sign in.</source>
        <translation>A jelszó nem maradt meg. Add meg újra a bejelentkezéshez.</translation>
    </message>
    <message id="password_not_remembered">
        <source>The password will not be remembered: the system keyring did not accept it.</source>
        <translation>A jelszót nem jegyezzük meg: a rendszer kulcstartója nem fogadta el.</translation>
    </message>
    <message id="password_not_read">
        <source>The password could not be read from the system keyring. Type it to sign in.</source>
        <translation>A jelszót nem sikerült kiolvasni a rendszer kulcstartójából. Add meg a bejelentkezéshez.</translation>
    </message>
</context>
</TS>
