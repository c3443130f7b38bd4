<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name></name>
    <message id="app_name">
        <source>Zelvane</source>
        <translation>Zelvane</translation>
    </message>
    <message id="reseller_label">
        <source>Reseller no.</source>
        <translation>N. rivenditore</translation>
    </message>
    <message id="reseller_ph">
        <source>e.g. %1</source>
        <extracomment>%1: the demo provider code, filled in by the app</extracomment>
        <translation>Es. %1</translation>
    </message>
    <message id="load">
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message id="choose_server">
        <source>Choose server</source>
        <translation>Scegli il server</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="show_password">
        <source>Show password</source>
        <translation>Mostra password</translation>
    </message>
    <message id="hide_password">
        <source>Hide password</source>
        <translation>Nascondi password</translation>
    </message>
    <message id="sign_in">
        <source>Sign in</source>
        <translation>Accedi</translation>
    </message>
    <message id="login_hint">
        <source>Enter your reseller number and tap Load. Then pick a server and sign in.</source>
        <translation>Inserisci il numero del rivenditore e premi Carica. Poi scegli il server e accedi.</translation>
    </message>
    <message id="need_reseller">
        <source>Enter the reseller number and tap Load.</source>
        <translation>Inserisci il numero del rivenditore e premi Carica.</translation>
    </message>
    <message id="need_reseller_hosts">
        <source>This reseller has no servers configured.</source>
        <translation>Questo rivenditore non ha server configurati.</translation>
    </message>
    <message id="invalid_reseller">
        <source>Invalid reseller code</source>
        <translation>Codice rivenditore non valido</translation>
    </message>
    <message id="login_incorrect">
        <source>Incorrect username or password.</source>
        <translation>Nome utente o password errati.</translation>
    </message>
    <message id="login_connect_fail">
        <source>Could not connect. Check the server.</source>
        <translation>Connessione non riuscita. Controlla il server.</translation>
    </message>
    <message id="server_no_json">
        <source>The server did not respond correctly.</source>
        <translation>Il server non ha risposto correttamente.</translation>
    </message>
    <message id="live_tv">
        <source>LIVE TV</source>
        <translation>LIVE TV</translation>
    </message>
    <message id="movies">
        <source>MOVIES</source>
        <translation>FILM</translation>
    </message>
    <message id="series">
        <source>SERIES</source>
        <translation>SERIE</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>Tutte</translation>
    </message>
    <message id="favorites">
        <source>★ Favorites</source>
        <translation>★ Preferiti</translation>
    </message>
    <message id="play">
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message id="resume_continue">
        <source>Continue</source>
        <translation>Riprendi</translation>
    </message>
    <message id="resume_start">
        <source>From start</source>
        <translation>Dall'inizio</translation>
    </message>
    <message id="privacy">
        <source>Privacy policy</source>
        <translation>Informativa sulla privacy</translation>
    </message>
    <message id="logout">
        <source>Sign out</source>
        <translation>Disconnetti</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message id="server">
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message id="status">
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message id="expires">
        <source>Expires</source>
        <translation>Scade</translation>
    </message>
    <message id="expiry_warn_title">
        <source>Renewal required</source>
        <translation>Rinnovo necessario</translation>
    </message>
    <message id="expiry_warn_msg_body">
        <source>Your access will expire in %1 days. Renew on time to avoid service interruption.</source>
        <extracomment>%1: number of days</extracomment>
        <translation>Il tuo accesso scadrà tra %1 giorni. Rinnova in tempo per evitare interruzioni del servizio.</translation>
    </message>
    <message id="expiry_warn_msg_one_body">
        <source>Your access expires tomorrow. Renew today to avoid any interruption.</source>
        <translation>Il tuo accesso scade domani. Rinnova oggi per evitare interruzioni.</translation>
    </message>
    <message id="expiry_warn_msg_today_body">
        <source>Your access expires today. Contact your provider to renew as soon as possible.</source>
        <translation>Il tuo accesso scade oggi. Contatta il tuo fornitore per rinnovarlo al più presto.</translation>
    </message>
    <message id="expiry_warn_badge_days">
        <source>%1 days left</source>
        <extracomment>%1: number of days</extracomment>
        <translation>%1 giorni restanti</translation>
    </message>
    <message id="expiry_warn_badge_one">
        <source>1 day left</source>
        <translation>1 giorno restante</translation>
    </message>
    <message id="expiry_warn_badge_today">
        <source>Expires today</source>
        <translation>Scade oggi</translation>
    </message>
    <message id="expiry_warn_date_line">
        <source>Expiry date: %1</source>
        <extracomment>%1: the expiry date</extracomment>
        <translation>Data di scadenza: %1</translation>
    </message>
    <message id="expiry_warn_ok">
        <source>Got it</source>
        <translation>Ho capito</translation>
    </message>
    <message id="connections">
        <source>Connections</source>
        <translation>Connessioni</translation>
    </message>
    <message id="refresh">
        <source>Refresh catalog</source>
        <translation>Aggiorna catalogo</translation>
    </message>
    <message id="profiles">
        <source>Profiles</source>
        <translation>Profili</translation>
    </message>
    <message id="add_profile">
        <source>Add profile</source>
        <translation>Aggiungi profilo</translation>
    </message>
    <message id="connecting">
        <source>Connecting…</source>
        <translation>Connessione…</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Caricamento…</translation>
    </message>
    <message id="no_items">
        <source>Nothing here.</source>
        <translation>Nessun contenuto.</translation>
    </message>
    <message id="seasons">
        <source>Seasons</source>
        <translation>Stagioni</translation>
    </message>
    <message id="episodes">
        <source>Episodes</source>
        <translation>Episodi</translation>
    </message>
    <message id="audio">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="mute">
        <source>Mute</source>
        <translation>Muto</translation>
    </message>
    <message id="subs">
        <source>Subtitles</source>
        <translation>Sottotitoli</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message id="exit">
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="fullscreen">
        <source>Full screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message id="windowed">
        <source>Window</source>
        <translation>Finestra</translation>
    </message>
    <message id="parental">
        <source>Parental control</source>
        <translation>Controllo parentale</translation>
    </message>
    <message id="pin">
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message id="clear_session">
        <source>Clear session</source>
        <translation>Cancella sessione</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message id="contact">
        <source>Contact</source>
        <translation>Contatti</translation>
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
        <translation>Rivenditore: %1</translation>
    </message>
    <message id="channels">
        <source>channels</source>
        <translation>canali</translation>
    </message>
    <message id="items">
        <source>titles</source>
        <translation>titoli</translation>
    </message>
    <message id="recent_movies">
        <source>Recent movies</source>
        <translation>Film recenti</translation>
    </message>
    <message id="recent_series">
        <source>Recent series</source>
        <translation>Serie recenti</translation>
    </message>
    <message id="portal_recent_movies">
        <source>10 recently added movies</source>
        <translation>I 10 film più recenti</translation>
    </message>
    <message id="portal_recent_series">
        <source>10 recently added series</source>
        <translation>Le 10 serie più recenti</translation>
    </message>
    <message id="demo_chip">
        <source>DEMO</source>
        <translation>DEMO</translation>
    </message>
    <message id="privacy_url">
        <source>https://zelvane.app/en/privacy</source>
        <translation>https://zelvane.app/it/privacy</translation>
    </message>
    <message id="privacy_updated">
        <source>Last updated: 4 October 2026</source>
        <translation>Ultimo aggiornamento: 4 ottobre 2026</translation>
    </message>
    <message id="privacy_p1">
        <source>Zelvane is a media player for Linux desktop computers.</source>
        <translation>Zelvane è un lettore multimediale per computer con Linux.</translation>
    </message>
    <message id="privacy_p2">
        <source>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</source>
        <translation>Non gestiamo server di contenuti IPTV. Ti colleghi con le credenziali del tuo fornitore (compatibile Xtream Codes) o con il codice del tuo rivenditore.</translation>
    </message>
    <message id="privacy_li1">
        <source>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</source>
        <translation>I dati di accesso sono salvati solo su questo computer (la password nel portachiavi di sistema) e servono solo per collegarti al tuo fornitore.</translation>
    </message>
    <message id="privacy_li2">
        <source>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</source>
        <translation>Non vendiamo dati personali a terzi. Non usiamo strumenti di analisi né tracciamento pubblicitario.</translation>
    </message>
    <message id="privacy_li3">
        <source>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</source>
        <translation>L'accesso alla rete serve per caricare il catalogo Live / VOD / Serie, riprodurre i contenuti del tuo fornitore e caricare la personalizzazione del rivenditore.</translation>
    </message>
    <message id="privacy_li4">
        <source>You can clear saved credentials in Settings or by signing out.</source>
        <translation>Puoi cancellare le credenziali salvate in Impostazioni o disconnettendoti.</translation>
    </message>
    <message id="privacy_li5">
        <source>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</source>
        <extracomment>%1: the contact address, filled in by the app</extracomment>
        <translation>Contatti: assistenza tramite il tuo venditore «Orvelt» / sito dell'app (Zelvane) · %1</translation>
    </message>
    <message id="privacy_p3">
        <source>By using this app you confirm you have the legal right to access the media you play.</source>
        <translation>Usando questa app confermi di avere il diritto legale di accedere ai contenuti che riproduci.</translation>
    </message>
    <message id="sports">
        <source>SPORTS</source>
        <translation>SPORT</translation>
    </message>
    <message id="sports_sub">
        <source>matches</source>
        <translation>partite</translation>
    </message>
    <message id="live_badge">
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message id="now_playing">
        <source>Now</source>
        <translation>Ora</translation>
    </message>
    <message id="no_epg">
        <source>No EPG.</source>
        <translation>Nessuna guida EPG.</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message id="subs_off">
        <source>Off</source>
        <translation>Disattivati</translation>
    </message>
    <message id="resume_title">
        <source>Continue watching?</source>
        <translation>Continuare la visione?</translation>
    </message>
    <message id="resume_msg">
        <source>Saved progress at %1.</source>
        <extracomment>%1: the saved playback time</extracomment>
        <translation>Progresso salvato a %1.</translation>
    </message>
    <message id="playback">
        <source>Playback</source>
        <translation>Riproduzione</translation>
    </message>
    <message id="stream_format">
        <source>Stream format</source>
        <translation>Formato stream</translation>
    </message>
    <message id="format_auto">
        <source>Auto (TS/HLS)</source>
        <translation>Auto (TS/HLS)</translation>
    </message>
    <message id="autoplay_next">
        <source>Play next episode</source>
        <translation>Riproduci l'episodio successivo</translation>
    </message>
    <message id="sport_error">
        <source>Could not load matches.</source>
        <translation>Impossibile caricare le partite.</translation>
    </message>
    <message id="sport_no_channel">
        <source>No channel for this match.</source>
        <translation>Nessun canale per questa partita.</translation>
    </message>
    <message id="sport_loading">
        <source>Loading matches…</source>
        <translation>Caricamento partite…</translation>
    </message>
    <message id="sport_empty">
        <source>No matches for this filter.</source>
        <translation>Nessuna partita per questo filtro.</translation>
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
        <translation>Visti di recente</translation>
    </message>
    <message id="recent_added">
        <source>Recently added</source>
        <translation>Aggiunti di recente</translation>
    </message>
    <message id="fav_short">
        <source>Fav</source>
        <translation>Pref</translation>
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
        <translation>Privacy</translation>
    </message>
    <message id="tab_session">
        <source>Session</source>
        <translation>Sessione</translation>
    </message>
    <message id="playback_buffer">
        <source>Buffer</source>
        <translation>Buffer</translation>
    </message>
    <message id="buffer_fast">
        <source>Fast</source>
        <translation>Veloce</translation>
    </message>
    <message id="buffer_normal">
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message id="buffer_stable">
        <source>Stable</source>
        <translation>Stabile</translation>
    </message>
    <message id="aspect">
        <source>Aspect</source>
        <translation>Proporzioni</translation>
    </message>
    <message id="aspect_fit">
        <source>Fit</source>
        <translation>Adatta</translation>
    </message>
    <message id="aspect_fill">
        <source>Fill</source>
        <translation>Riempi</translation>
    </message>
    <message id="aspect_stretch">
        <source>Stretch</source>
        <translation>Allunga</translation>
    </message>
    <message id="player_engine_hint">
        <source>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</source>
        <translation>Motori: GStreamer per HLS, H.264 e HEVC; FFmpeg quando un canale richiede TS, MPEG-2 o MKV.</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting…</source>
        <translation>Riconnessione…</translation>
    </message>
    <message id="reconnecting_attempt">
        <source>Reconnecting… attempt %1</source>
        <extracomment>%1: the attempt number</extracomment>
        <translation>Riconnessione… tentativo %1</translation>
    </message>
    <message id="no_connection">
        <source>No connection</source>
        <translation>Nessuna connessione</translation>
    </message>
    <message id="parental_on">
        <source>Enable parental control</source>
        <translation>Attiva il controllo parentale</translation>
    </message>
    <message id="parental_off">
        <source>Disable</source>
        <translation>Disattiva</translation>
    </message>
    <message id="parental_unlock">
        <source>Unlock 30 min</source>
        <translation>Sblocca 30 min</translation>
    </message>
    <message id="parental_status_on">
        <source>Parental on. Adult categories are hidden.</source>
        <translation>Controllo parentale attivo. Le categorie per adulti sono nascoste.</translation>
    </message>
    <message id="parental_status_off">
        <source>Parental is off.</source>
        <translation>Controllo parentale disattivato.</translation>
    </message>
    <message id="pin_confirm">
        <source>Confirm PIN</source>
        <translation>Conferma PIN</translation>
    </message>
    <message id="pin_mismatch">
        <source>PINs do not match.</source>
        <translation>I PIN non coincidono.</translation>
    </message>
    <message id="pin_wrong">
        <source>Wrong PIN.</source>
        <translation>PIN errato.</translation>
    </message>
    <message id="pin_short">
        <source>PIN must be 4 digits.</source>
        <translation>Il PIN deve avere 4 cifre.</translation>
    </message>
    <message id="clear_recent">
        <source>Clear recent</source>
        <translation>Cancella recenti</translation>
    </message>
    <message id="clear_progress">
        <source>Clear progress</source>
        <translation>Cancella progressi</translation>
    </message>
    <message id="reseller_connect_fail">
        <source>Could not reach the reseller service. Check the connection and try again.</source>
        <translation>Impossibile raggiungere il servizio del rivenditore. Controlla la connessione e riprova.</translation>
    </message>
    <message id="password_not_kept">
        <source>The password was not kept. Type it again to sign in.</source>
        <translation>La password non è stata conservata. Inseriscila di nuovo per accedere.</translation>
    </message>
    <message id="password_not_remembered">
        <source>The password will not be remembered: the system keyring did not accept it.</source>
        <translation>La password non verrà ricordata: il portachiavi di sistema non l'ha accettata.</translation>
    </message>
    <message id="password_not_read">
        <source>The password could not be read from the system keyring. Type it to sign in.</source>
        <translation>Non è stato possibile leggere la password dal portachiavi di sistema. Inseriscila per accedere.</translation>
    </message>
</context>
</TS>
