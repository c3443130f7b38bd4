<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name></name>
    <message id="app_name">
        <source>Zelvane</source>
        <translation>Zelvane</translation>
    </message>
    <message id="reseller_label">
        <source>Reseller no.</source>
        <translation>N° revendeur</translation>
    </message>
    <message id="reseller_ph">
        <source>e.g. %1</source>
        <extracomment>%1: the demo provider code, filled in by the app</extracomment>
        <translation>Ex. : %1</translation>
    </message>
    <message id="load">
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message id="choose_server">
        <source>Choose server</source>
        <translation>Choisir un serveur</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="show_password">
        <source>Show password</source>
        <translation>Afficher le mot de passe</translation>
    </message>
    <message id="hide_password">
        <source>Hide password</source>
        <translation>Masquer le mot de passe</translation>
    </message>
    <message id="sign_in">
        <source>Sign in</source>
        <translation>Connexion</translation>
    </message>
    <message id="login_hint">
        <source>Enter your reseller number and tap Load. Then pick a server and sign in.</source>
        <translation>Saisis ton numéro de revendeur et appuie sur Charger. Choisis ensuite un serveur et connecte-toi.</translation>
    </message>
    <message id="need_reseller">
        <source>Enter the reseller number and tap Load.</source>
        <translation>Saisis le numéro de revendeur et appuie sur Charger.</translation>
    </message>
    <message id="need_reseller_hosts">
        <source>This reseller has no servers configured.</source>
        <translation>Ce revendeur n'a aucun serveur configuré.</translation>
    </message>
    <message id="invalid_reseller">
        <source>Invalid reseller code</source>
        <translation>Code revendeur non valide</translation>
    </message>
    <message id="login_incorrect">
        <source>Incorrect username or password.</source>
        <translation>Nom d'utilisateur ou mot de passe incorrect.</translation>
    </message>
    <message id="login_connect_fail">
        <source>Could not connect. Check the server.</source>
        <translation>Connexion impossible. Vérifie le serveur.</translation>
    </message>
    <message id="server_no_json">
        <source>The server did not respond correctly.</source>
        <translation>Le serveur n'a pas répondu correctement.</translation>
    </message>
    <message id="live_tv">
        <source>LIVE TV</source>
        <translation>LIVE TV</translation>
    </message>
    <message id="movies">
        <source>MOVIES</source>
        <translation>FILMS</translation>
    </message>
    <message id="series">
        <source>SERIES</source>
        <translation>SÉRIES</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message id="favorites">
        <source>★ Favorites</source>
        <translation>★ Favoris</translation>
    </message>
    <message id="play">
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message id="resume_continue">
        <source>Continue</source>
        <translation>Reprendre</translation>
    </message>
    <message id="resume_start">
        <source>From start</source>
        <translation>Depuis le début</translation>
    </message>
    <message id="privacy">
        <source>Privacy policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message id="logout">
        <source>Sign out</source>
        <translation>Déconnexion</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="server">
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message id="status">
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message id="expires">
        <source>Expires</source>
        <translation>Expire</translation>
    </message>
    <message id="expiry_warn_title">
        <source>Renewal required</source>
        <translation>Renouvellement requis</translation>
    </message>
    <message id="expiry_warn_msg_body">
        <source>Your access will expire in %1 days. Renew on time to avoid service interruption.</source>
        <extracomment>%1: number of days</extracomment>
        <translation>Ton accès expirera dans %1 jours. Renouvelle-le à temps pour éviter toute interruption du service.</translation>
    </message>
    <message id="expiry_warn_msg_one_body">
        <source>Your access expires tomorrow. Renew today to avoid any interruption.</source>
        <translation>Ton accès expire demain. Renouvelle-le aujourd'hui pour éviter toute interruption.</translation>
    </message>
    <message id="expiry_warn_msg_today_body">
        <source>Your access expires today. Contact your provider to renew as soon as possible.</source>
        <translation>Ton accès expire aujourd'hui. Contacte ton fournisseur pour le renouveler au plus vite.</translation>
    </message>
    <message id="expiry_warn_badge_days">
        <source>%1 days left</source>
        <extracomment>%1: number of days</extracomment>
        <translation>%1 jours restants</translation>
    </message>
    <message id="expiry_warn_badge_one">
        <source>1 day left</source>
        <translation>1 jour restant</translation>
    </message>
    <message id="expiry_warn_badge_today">
        <source>Expires today</source>
        <translation>Expire aujourd'hui</translation>
    </message>
    <message id="expiry_warn_date_line">
        <source>Expiry date: %1</source>
        <extracomment>%1: the expiry date</extracomment>
        <translation>Date d'expiration : %1</translation>
    </message>
    <message id="expiry_warn_ok">
        <source>Got it</source>
        <translation>Compris</translation>
    </message>
    <message id="connections">
        <source>Connections</source>
        <translation>Connexions</translation>
    </message>
    <message id="refresh">
        <source>Refresh catalog</source>
        <translation>Actualiser le catalogue</translation>
    </message>
    <message id="profiles">
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message id="add_profile">
        <source>Add profile</source>
        <translation>Ajouter un profil</translation>
    </message>
    <message id="connecting">
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
    <message id="no_items">
        <source>Nothing here.</source>
        <translation>Aucun contenu.</translation>
    </message>
    <message id="seasons">
        <source>Seasons</source>
        <translation>Saisons</translation>
    </message>
    <message id="episodes">
        <source>Episodes</source>
        <translation>Épisodes</translation>
    </message>
    <message id="audio">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="mute">
        <source>Mute</source>
        <translation>Sourdine</translation>
    </message>
    <message id="subs">
        <source>Subtitles</source>
        <translation>Sous-titres</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message id="exit">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="fullscreen">
        <source>Full screen</source>
        <translation>Plein écran</translation>
    </message>
    <message id="windowed">
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message id="parental">
        <source>Parental control</source>
        <translation>Contrôle parental</translation>
    </message>
    <message id="pin">
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message id="clear_session">
        <source>Clear session</source>
        <translation>Effacer la session</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Thème</translation>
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
        <translation>Revendeur : %1</translation>
    </message>
    <message id="channels">
        <source>channels</source>
        <translation>chaînes</translation>
    </message>
    <message id="items">
        <source>titles</source>
        <translation>titres</translation>
    </message>
    <message id="recent_movies">
        <source>Recent movies</source>
        <translation>Films récents</translation>
    </message>
    <message id="recent_series">
        <source>Recent series</source>
        <translation>Séries récentes</translation>
    </message>
    <message id="portal_recent_movies">
        <source>10 recently added movies</source>
        <translation>Les 10 films les plus récents</translation>
    </message>
    <message id="portal_recent_series">
        <source>10 recently added series</source>
        <translation>Les 10 séries les plus récentes</translation>
    </message>
    <message id="demo_chip">
        <source>DEMO</source>
        <translation>DÉMO</translation>
    </message>
    <message id="privacy_url">
        <source>https://zelvane.app/en/privacy</source>
        <translation>https://zelvane.app/fr/privacy</translation>
    </message>
    <message id="privacy_updated">
        <source>Last updated: 4 October 2026</source>
        <translation>Dernière mise à jour : 4 octobre 2026</translation>
    </message>
    <message id="privacy_p1">
        <source>Zelvane is a media player for Linux desktop computers.</source>
        <translation>Zelvane est un lecteur multimédia pour ordinateurs sous Linux.</translation>
    </message>
    <message id="privacy_p2">
        <source>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</source>
        <translation>Nous n'exploitons aucun serveur de contenu IPTV. Tu te connectes avec les identifiants de ton fournisseur (compatible Xtream Codes) ou avec le code de ton revendeur.</translation>
    </message>
    <message id="privacy_li1">
        <source>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</source>
        <translation>Les identifiants sont enregistrés uniquement sur cet ordinateur (le mot de passe dans le trousseau du système) et servent seulement à te connecter à ton fournisseur.</translation>
    </message>
    <message id="privacy_li2">
        <source>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</source>
        <translation>Nous ne vendons aucune donnée personnelle à des tiers. Nous n'utilisons ni outils d'analyse ni suivi publicitaire.</translation>
    </message>
    <message id="privacy_li3">
        <source>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</source>
        <translation>L'accès au réseau est nécessaire pour charger le catalogue Live / VOD / Séries, lire les flux de ton fournisseur et charger la personnalisation du revendeur.</translation>
    </message>
    <message id="privacy_li4">
        <source>You can clear saved credentials in Settings or by signing out.</source>
        <translation>Tu peux effacer les identifiants enregistrés dans Réglages ou en te déconnectant.</translation>
    </message>
    <message id="privacy_li5">
        <source>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</source>
        <extracomment>%1: the contact address, filled in by the app</extracomment>
        <translation>Contact : assistance via ton vendeur « Orvelt » / site de l'app (Zelvane) · %1</translation>
    </message>
    <message id="privacy_p3">
        <source>By using this app you confirm you have the legal right to access the media you play.</source>
        <translation>En utilisant cette app, tu confirmes avoir le droit légal d'accéder aux contenus que tu lis.</translation>
    </message>
    <message id="sports">
        <source>SPORTS</source>
        <translation>SPORTS</translation>
    </message>
    <message id="sports_sub">
        <source>matches</source>
        <translation>matchs</translation>
    </message>
    <message id="live_badge">
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message id="now_playing">
        <source>Now</source>
        <translation>Maintenant</translation>
    </message>
    <message id="no_epg">
        <source>No EPG.</source>
        <translation>Pas de guide EPG.</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message id="subs_off">
        <source>Off</source>
        <translation>Désactivés</translation>
    </message>
    <message id="resume_title">
        <source>Continue watching?</source>
        <translation>Reprendre la lecture ?</translation>
    </message>
    <message id="resume_msg">
        <source>Saved progress at %1.</source>
        <extracomment>%1: the saved playback time</extracomment>
        <translation>Progression enregistrée à %1.</translation>
    </message>
    <message id="playback">
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message id="stream_format">
        <source>Stream format</source>
        <translation>Format du flux</translation>
    </message>
    <message id="format_auto">
        <source>Auto (TS/HLS)</source>
        <translation>Auto (TS/HLS)</translation>
    </message>
    <message id="autoplay_next">
        <source>Play next episode</source>
        <translation>Lire l'épisode suivant</translation>
    </message>
    <message id="sport_error">
        <source>Could not load matches.</source>
        <translation>Impossible de charger les matchs.</translation>
    </message>
    <message id="sport_no_channel">
        <source>No channel for this match.</source>
        <translation>Aucune chaîne pour ce match.</translation>
    </message>
    <message id="sport_loading">
        <source>Loading matches…</source>
        <translation>Chargement des matchs…</translation>
    </message>
    <message id="sport_empty">
        <source>No matches for this filter.</source>
        <translation>Aucun match pour ce filtre.</translation>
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
        <translation>Vus récemment</translation>
    </message>
    <message id="recent_added">
        <source>Recently added</source>
        <translation>Ajoutés récemment</translation>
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
        <translation>Confidentialité</translation>
    </message>
    <message id="tab_session">
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message id="playback_buffer">
        <source>Buffer</source>
        <translation>Mémoire tampon</translation>
    </message>
    <message id="buffer_fast">
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message id="buffer_normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="buffer_stable">
        <source>Stable</source>
        <translation>Stable</translation>
    </message>
    <message id="aspect">
        <source>Aspect</source>
        <translation>Format d'image</translation>
    </message>
    <message id="aspect_fit">
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message id="aspect_fill">
        <source>Fill</source>
        <translation>Remplir</translation>
    </message>
    <message id="aspect_stretch">
        <source>Stretch</source>
        <translation>Étirer</translation>
    </message>
    <message id="player_engine_hint">
        <source>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</source>
        <translation>Moteurs : GStreamer pour HLS, H.264 et HEVC ; FFmpeg quand une chaîne demande TS, MPEG-2 ou MKV.</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting…</source>
        <translation>Reconnexion…</translation>
    </message>
    <message id="reconnecting_attempt">
        <source>Reconnecting… attempt %1</source>
        <extracomment>%1: the attempt number</extracomment>
        <translation>Reconnexion… tentative %1</translation>
    </message>
    <message id="no_connection">
        <source>No connection</source>
        <translation>Pas de connexion</translation>
    </message>
    <message id="parental_on">
        <source>Enable parental control</source>
        <translation>Activer le contrôle parental</translation>
    </message>
    <message id="parental_off">
        <source>Disable</source>
        <translation>Désactiver</translation>
    </message>
    <message id="parental_unlock">
        <source>Unlock 30 min</source>
        <translation>Déverrouiller 30 min</translation>
    </message>
    <message id="parental_status_on">
        <source>Parental on. Adult categories are hidden.</source>
        <translation>Contrôle parental actif. Les catégories adultes sont masquées.</translation>
    </message>
    <message id="parental_status_off">
        <source>Parental is off.</source>
        <translation>Contrôle parental désactivé.</translation>
    </message>
    <message id="pin_confirm">
        <source>Confirm PIN</source>
        <translation>Confirmer le PIN</translation>
    </message>
    <message id="pin_mismatch">
        <source>PINs do not match.</source>
        <translation>Les PIN ne correspondent pas.</translation>
    </message>
    <message id="pin_wrong">
        <source>Wrong PIN.</source>
        <translation>PIN incorrect.</translation>
    </message>
    <message id="pin_short">
        <source>PIN must be 4 digits.</source>
        <translation>Le PIN doit avoir 4 chiffres.</translation>
    </message>
    <message id="clear_recent">
        <source>Clear recent</source>
        <translation>Effacer l'historique</translation>
    </message>
    <message id="clear_progress">
        <source>Clear progress</source>
        <translation>Effacer la progression</translation>
    </message>
    <message id="reseller_connect_fail">
        <source>Could not reach the reseller service. Check the connection and try again.</source>
        <translation>Le service du revendeur est injoignable. Vérifie la connexion et réessaie.</translation>
    </message>
    <message id="password_not_kept">
        <source>The password was not kept. Type it again to sign in.</source>
        <translation>Le mot de passe n'a pas été conservé. Saisis-le à nouveau pour te connecter.</translation>
    </message>
    <message id="password_not_remembered">
        <source>The password will not be remembered: the system keyring did not accept it.</source>
        <translation>Le mot de passe ne sera pas mémorisé : le trousseau du système ne l'a pas accepté.</translation>
    </message>
    <message id="password_not_read">
        <source>The password could not be read from the system keyring. Type it to sign in.</source>
        <translation>Le mot de passe n'a pas pu être lu dans le trousseau du système. Saisis-le pour te connecter.</translation>
    </message>
</context>
</TS>
