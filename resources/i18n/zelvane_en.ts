<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="app_name">
        <source>Zelvane</source>
        <translation>Zelvane</translation>
    </message>
    <message id="reseller_label">
        <source>Reseller no.</source>
        <translation>Reseller no.</translation>
    </message>
    <message id="reseller_ph">
        <source>e.g. %1</source>
        <extracomment>%1: the demo provider code, filled in by the app</extracomment>
        <translation>e.g. %1</translation>
    </message>
    <message id="load">
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message id="choose_server">
        <source>Choose server</source>
        <translation>Choose server</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="show_password">
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message id="hide_password">
        <source>Hide password</source>
        <translation>Hide password</translation>
    </message>
    <message id="sign_in">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="login_hint">
        <source>Enter your reseller number and tap Load. Then pick a server and sign in.</source>
        <translation>Enter your reseller number and tap Load. Then pick a server and sign in.</translation>
    </message>
    <message id="need_reseller">
        <source>Enter the reseller number and tap Load.</source>
        <translation>Enter the reseller number and tap Load.</translation>
    </message>
    <message id="need_reseller_hosts">
        <source>This reseller has no servers configured.</source>
        <translation>This reseller has no servers configured.</translation>
    </message>
    <message id="invalid_reseller">
        <source>Invalid reseller code</source>
        <translation>Invalid reseller code</translation>
    </message>
    <message id="login_incorrect">
        <source>Incorrect username or password.</source>
        <translation>Incorrect username or password.</translation>
    </message>
    <message id="login_connect_fail">
        <source>Could not connect. Check the server.</source>
        <translation>Could not connect. Check the server.</translation>
    </message>
    <message id="server_no_json">
        <source>The server did not respond correctly.</source>
        <translation>The server did not respond correctly.</translation>
    </message>
    <message id="live_tv">
        <source>LIVE TV</source>
        <translation>LIVE TV</translation>
    </message>
    <message id="movies">
        <source>MOVIES</source>
        <translation>MOVIES</translation>
    </message>
    <message id="series">
        <source>SERIES</source>
        <translation>SERIES</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="favorites">
        <source>★ Favorites</source>
        <translation>★ Favorites</translation>
    </message>
    <message id="play">
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message id="resume_continue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="resume_start">
        <source>From start</source>
        <translation>From start</translation>
    </message>
    <message id="privacy">
        <source>Privacy policy</source>
        <translation>Privacy policy</translation>
    </message>
    <message id="logout">
        <source>Sign out</source>
        <translation>Sign out</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Language</translation>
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
        <translation>Expires</translation>
    </message>
    <message id="expiry_warn_title">
        <source>Renewal required</source>
        <translation>Renewal required</translation>
    </message>
    <message id="expiry_warn_msg_body">
        <source>Your access will expire in %1 days. Renew on time to avoid service interruption.</source>
        <extracomment>%1: number of days</extracomment>
        <translation>Your access will expire in %1 days. Renew on time to avoid service interruption.</translation>
    </message>
    <message id="expiry_warn_msg_one_body">
        <source>Your access expires tomorrow. Renew today to avoid any interruption.</source>
        <translation>Your access expires tomorrow. Renew today to avoid any interruption.</translation>
    </message>
    <message id="expiry_warn_msg_today_body">
        <source>Your access expires today. Contact your provider to renew as soon as possible.</source>
        <translation>Your access expires today. Contact your provider to renew as soon as possible.</translation>
    </message>
    <message id="expiry_warn_badge_days">
        <source>%1 days left</source>
        <extracomment>%1: number of days</extracomment>
        <translation>%1 days left</translation>
    </message>
    <message id="expiry_warn_badge_one">
        <source>1 day left</source>
        <translation>1 day left</translation>
    </message>
    <message id="expiry_warn_badge_today">
        <source>Expires today</source>
        <translation>Expires today</translation>
    </message>
    <message id="expiry_warn_date_line">
        <source>Expiry date: %1</source>
        <extracomment>%1: the expiry date</extracomment>
        <translation>Expiry date: %1</translation>
    </message>
    <message id="expiry_warn_ok">
        <source>Got it</source>
        <translation>Got it</translation>
    </message>
    <message id="connections">
        <source>Connections</source>
        <translation>Connections</translation>
    </message>
    <message id="refresh">
        <source>Refresh catalog</source>
        <translation>Refresh catalog</translation>
    </message>
    <message id="profiles">
        <source>Profiles</source>
        <translation>Profiles</translation>
    </message>
    <message id="add_profile">
        <source>Add profile</source>
        <translation>Add profile</translation>
    </message>
    <message id="connecting">
        <source>Connecting…</source>
        <translation>Connecting…</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Loading…</translation>
    </message>
    <message id="no_items">
        <source>Nothing here.</source>
        <translation>Nothing here.</translation>
    </message>
    <message id="seasons">
        <source>Seasons</source>
        <translation>Seasons</translation>
    </message>
    <message id="episodes">
        <source>Episodes</source>
        <translation>Episodes</translation>
    </message>
    <message id="audio">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="mute">
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message id="subs">
        <source>Subtitles</source>
        <translation>Subtitles</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="exit">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="fullscreen">
        <source>Full screen</source>
        <translation>Full screen</translation>
    </message>
    <message id="windowed">
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message id="parental">
        <source>Parental control</source>
        <translation>Parental control</translation>
    </message>
    <message id="pin">
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message id="clear_session">
        <source>Clear session</source>
        <translation>Clear session</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Theme</translation>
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
        <translation>channels</translation>
    </message>
    <message id="items">
        <source>titles</source>
        <translation>titles</translation>
    </message>
    <message id="recent_movies">
        <source>Recent movies</source>
        <translation>Recent movies</translation>
    </message>
    <message id="recent_series">
        <source>Recent series</source>
        <translation>Recent series</translation>
    </message>
    <message id="portal_recent_movies">
        <source>10 recently added movies</source>
        <translation>10 recently added movies</translation>
    </message>
    <message id="portal_recent_series">
        <source>10 recently added series</source>
        <translation>10 recently added series</translation>
    </message>
    <message id="demo_chip">
        <source>DEMO</source>
        <translation>DEMO</translation>
    </message>
    <message id="privacy_url">
        <source>https://zelvane.app/en/privacy</source>
        <translation>https://zelvane.app/en/privacy</translation>
    </message>
    <message id="privacy_updated">
        <source>Last updated: 4 October 2026</source>
        <translation>Last updated: 4 October 2026</translation>
    </message>
    <message id="privacy_p1">
        <source>Zelvane is a media player for Linux desktop computers.</source>
        <translation>Zelvane is a media player for Linux desktop computers.</translation>
    </message>
    <message id="privacy_p2">
        <source>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</source>
        <translation>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</translation>
    </message>
    <message id="privacy_li1">
        <source>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</source>
        <translation>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</translation>
    </message>
    <message id="privacy_li2">
        <source>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</source>
        <translation>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</translation>
    </message>
    <message id="privacy_li3">
        <source>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</source>
        <translation>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</translation>
    </message>
    <message id="privacy_li4">
        <source>You can clear saved credentials in Settings or by signing out.</source>
        <translation>You can clear saved credentials in Settings or by signing out.</translation>
    </message>
    <message id="privacy_li5">
        <source>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</source>
        <extracomment>%1: the contact address, filled in by the app</extracomment>
        <translation>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</translation>
    </message>
    <message id="privacy_p3">
        <source>By using this app you confirm you have the legal right to access the media you play.</source>
        <translation>By using this app you confirm you have the legal right to access the media you play.</translation>
    </message>
    <message id="sports">
        <source>SPORTS</source>
        <translation>SPORTS</translation>
    </message>
    <message id="sports_sub">
        <source>matches</source>
        <translation>matches</translation>
    </message>
    <message id="live_badge">
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message id="now_playing">
        <source>Now</source>
        <translation>Now</translation>
    </message>
    <message id="no_epg">
        <source>No EPG.</source>
        <translation>No EPG.</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="subs_off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="resume_title">
        <source>Continue watching?</source>
        <translation>Continue watching?</translation>
    </message>
    <message id="resume_msg">
        <source>Saved progress at %1.</source>
        <extracomment>%1: the saved playback time</extracomment>
        <translation>Saved progress at %1.</translation>
    </message>
    <message id="playback">
        <source>Playback</source>
        <translation>Playback</translation>
    </message>
    <message id="stream_format">
        <source>Stream format</source>
        <translation>Stream format</translation>
    </message>
    <message id="format_auto">
        <source>Auto (TS/HLS)</source>
        <translation>Auto (TS/HLS)</translation>
    </message>
    <message id="autoplay_next">
        <source>Play next episode</source>
        <translation>Play next episode</translation>
    </message>
    <message id="sport_error">
        <source>Could not load matches.</source>
        <translation>Could not load matches.</translation>
    </message>
    <message id="sport_no_channel">
        <source>No channel for this match.</source>
        <translation>No channel for this match.</translation>
    </message>
    <message id="sport_loading">
        <source>Loading matches…</source>
        <translation>Loading matches…</translation>
    </message>
    <message id="sport_empty">
        <source>No matches for this filter.</source>
        <translation>No matches for this filter.</translation>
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
        <translation>Recently watched</translation>
    </message>
    <message id="recent_added">
        <source>Recently added</source>
        <translation>Recently added</translation>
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
        <translation>Privacy</translation>
    </message>
    <message id="tab_session">
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message id="playback_buffer">
        <source>Buffer</source>
        <translation>Buffer</translation>
    </message>
    <message id="buffer_fast">
        <source>Fast</source>
        <translation>Fast</translation>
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
        <translation>Aspect</translation>
    </message>
    <message id="aspect_fit">
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message id="aspect_fill">
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
    <message id="aspect_stretch">
        <source>Stretch</source>
        <translation>Stretch</translation>
    </message>
    <message id="player_engine_hint">
        <source>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</source>
        <translation>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting…</source>
        <translation>Reconnecting…</translation>
    </message>
    <message id="reconnecting_attempt">
        <source>Reconnecting… attempt %1</source>
        <extracomment>%1: the attempt number</extracomment>
        <translation>Reconnecting… attempt %1</translation>
    </message>
    <message id="no_connection">
        <source>No connection</source>
        <translation>No connection</translation>
    </message>
    <message id="parental_on">
        <source>Enable parental control</source>
        <translation>Enable parental control</translation>
    </message>
    <message id="parental_off">
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message id="parental_unlock">
        <source>Unlock 30 min</source>
        <translation>Unlock 30 min</translation>
    </message>
    <message id="parental_status_on">
        <source>Parental on. Adult categories are hidden.</source>
        <translation>Parental on. Adult categories are hidden.</translation>
    </message>
    <message id="parental_status_off">
        <source>Parental is off.</source>
        <translation>Parental is off.</translation>
    </message>
    <message id="pin_confirm">
        <source>Confirm PIN</source>
        <translation>Confirm PIN</translation>
    </message>
    <message id="pin_mismatch">
        <source>PINs do not match.</source>
        <translation>PINs do not match.</translation>
    </message>
    <message id="pin_wrong">
        <source>Wrong PIN.</source>
        <translation>Wrong PIN.</translation>
    </message>
    <message id="pin_short">
        <source>PIN must be 4 digits.</source>
        <translation>PIN must be 4 digits.</translation>
    </message>
    <message id="clear_recent">
        <source>Clear recent</source>
        <translation>Clear recent</translation>
    </message>
    <message id="clear_progress">
        <source>Clear progress</source>
        <translation>Clear progress</translation>
    </message>
    <message id="reseller_connect_fail">
        <source>Could not reach the reseller service. Check the connection and try again.</source>
        <translation>Could not reach the reseller service. Check the connection and try again.</translation>
    </message>
    <message id="password_not_kept">
        <source>The password was not kept. Type it again to sign in.</source>
        <translation>The password was not kept. Type it again to sign in.</translation>
    </message>
    <message id="password_not_remembered">
        <source>The password will not be remembered: the system keyring did not accept it.</source>
        <translation>The password will not be remembered: the system keyring did not accept it.</translation>
    </message>
    <message id="password_not_read">
        <source>The password could not be read from the system keyring. Type it to sign in.</source>
        <translation>The password could not be read from the system keyring. Type it to sign in.</translation>
    </message>
</context>
</TS>
