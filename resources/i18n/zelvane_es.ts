<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name></name>
    <message id="app_name">
        <source>Zelvane</source>
        <translation>Zelvane</translation>
    </message>
    <message id="reseller_label">
        <source>Reseller no.</source>
        <translation>Nº reseller</translation>
    </message>
    <message id="reseller_ph">
        <source>e.g. %1</source>
        <extracomment>%1: the demo provider code, filled in by the app</extracomment>
        <translation>Ej: %1</translation>
    </message>
    <message id="load">
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message id="choose_server">
        <source>Choose server</source>
        <translation>Elegir servidor</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Usuario</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message id="show_password">
        <source>Show password</source>
        <translation>Mostrar contraseña</translation>
    </message>
    <message id="hide_password">
        <source>Hide password</source>
        <translation>Ocultar contraseña</translation>
    </message>
    <message id="sign_in">
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message id="login_hint">
        <source>Enter your reseller number and tap Load. Then pick a server and sign in.</source>
        <translation>Introduce tu nº de reseller y pulsa Cargar. Luego elige el servidor e inicia sesión.</translation>
    </message>
    <message id="need_reseller">
        <source>Enter the reseller number and tap Load.</source>
        <translation>Introduce el nº de reseller y pulsa Cargar.</translation>
    </message>
    <message id="need_reseller_hosts">
        <source>This reseller has no servers configured.</source>
        <translation>Este reseller no tiene servidores configurados.</translation>
    </message>
    <message id="invalid_reseller">
        <source>Invalid reseller code</source>
        <translation>Código reseller no válido</translation>
    </message>
    <message id="login_incorrect">
        <source>Incorrect username or password.</source>
        <translation>Usuario o contraseña incorrectos.</translation>
    </message>
    <message id="login_connect_fail">
        <source>Could not connect. Check the server.</source>
        <translation>No se pudo conectar. Revisa el servidor.</translation>
    </message>
    <message id="server_no_json">
        <source>The server did not respond correctly.</source>
        <translation>El servidor no respondió correctamente.</translation>
    </message>
    <message id="live_tv">
        <source>LIVE TV</source>
        <translation>LIVE TV</translation>
    </message>
    <message id="movies">
        <source>MOVIES</source>
        <translation>PELÍCULAS</translation>
    </message>
    <message id="series">
        <source>SERIES</source>
        <translation>SERIES</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message id="favorites">
        <source>★ Favorites</source>
        <translation>★ Favoritos</translation>
    </message>
    <message id="play">
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message id="resume_continue">
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message id="resume_start">
        <source>From start</source>
        <translation>Desde el inicio</translation>
    </message>
    <message id="privacy">
        <source>Privacy policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message id="logout">
        <source>Sign out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="server">
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message id="status">
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message id="expires">
        <source>Expires</source>
        <translation>Caduca</translation>
    </message>
    <message id="expiry_warn_title">
        <source>Renewal required</source>
        <translation>Renovación pendiente</translation>
    </message>
    <message id="expiry_warn_msg_body">
        <source>Your access will expire in %1 days. Renew on time to avoid service interruption.</source>
        <extracomment>%1: number of days</extracomment>
        <translation>Tu acceso expirará en %1 días. Renueva a tiempo para no interrumpir el servicio.</translation>
    </message>
    <message id="expiry_warn_msg_one_body">
        <source>Your access expires tomorrow. Renew today to avoid any interruption.</source>
        <translation>Tu acceso expira mañana. Renueva hoy para evitar cualquier interrupción.</translation>
    </message>
    <message id="expiry_warn_msg_today_body">
        <source>Your access expires today. Contact your provider to renew as soon as possible.</source>
        <translation>Tu acceso caduca hoy. Contacta con tu proveedor para renovar cuanto antes.</translation>
    </message>
    <message id="expiry_warn_badge_days">
        <source>%1 days left</source>
        <extracomment>%1: number of days</extracomment>
        <translation>%1 días restantes</translation>
    </message>
    <message id="expiry_warn_badge_one">
        <source>1 day left</source>
        <translation>1 día restante</translation>
    </message>
    <message id="expiry_warn_badge_today">
        <source>Expires today</source>
        <translation>Caduca hoy</translation>
    </message>
    <message id="expiry_warn_date_line">
        <source>Expiry date: %1</source>
        <extracomment>%1: the expiry date</extracomment>
        <translation>Fecha de caducidad: %1</translation>
    </message>
    <message id="expiry_warn_ok">
        <source>Got it</source>
        <translation>Entendido</translation>
    </message>
    <message id="connections">
        <source>Connections</source>
        <translation>Conexiones</translation>
    </message>
    <message id="refresh">
        <source>Refresh catalog</source>
        <translation>Actualizar catálogo</translation>
    </message>
    <message id="profiles">
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message id="add_profile">
        <source>Add profile</source>
        <translation>Añadir perfil</translation>
    </message>
    <message id="connecting">
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Cargando…</translation>
    </message>
    <message id="no_items">
        <source>Nothing here.</source>
        <translation>No hay contenido.</translation>
    </message>
    <message id="seasons">
        <source>Seasons</source>
        <translation>Temporadas</translation>
    </message>
    <message id="episodes">
        <source>Episodes</source>
        <translation>Episodios</translation>
    </message>
    <message id="audio">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="mute">
        <source>Mute</source>
        <translation>Silencio</translation>
    </message>
    <message id="subs">
        <source>Subtitles</source>
        <translation>Subtítulos</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message id="exit">
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="fullscreen">
        <source>Full screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message id="windowed">
        <source>Window</source>
        <translation>Ventana</translation>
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
        <translation>Borrar sesión</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message id="contact">
        <source>Contact</source>
        <translation>Contacto</translation>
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
        <translation>canales</translation>
    </message>
    <message id="items">
        <source>titles</source>
        <translation>títulos</translation>
    </message>
    <message id="recent_movies">
        <source>Recent movies</source>
        <translation>Películas recientes</translation>
    </message>
    <message id="recent_series">
        <source>Recent series</source>
        <translation>Series recientes</translation>
    </message>
    <message id="portal_recent_movies">
        <source>10 recently added movies</source>
        <translation>10 películas más recientes</translation>
    </message>
    <message id="portal_recent_series">
        <source>10 recently added series</source>
        <translation>10 series más recientes</translation>
    </message>
    <message id="demo_chip">
        <source>DEMO</source>
        <translation>DEMO</translation>
    </message>
    <message id="privacy_url">
        <source>https://zelvane.app/en/privacy</source>
        <translation>https://zelvane.app/es/privacy</translation>
    </message>
    <message id="privacy_updated">
        <source>Last updated: 4 October 2026</source>
        <translation>Última actualización: 4 octubre 2026</translation>
    </message>
    <message id="privacy_p1">
        <source>Zelvane is a media player for Linux desktop computers.</source>
        <translation>Zelvane es un reproductor multimedia para ordenadores con Linux.</translation>
    </message>
    <message id="privacy_p2">
        <source>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</source>
        <translation>No operamos servidores de contenido IPTV. Te conectas con credenciales de tu proveedor (compatible Xtream Codes) o con el código de tu reseller.</translation>
    </message>
    <message id="privacy_li1">
        <source>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</source>
        <translation>Los datos de acceso se guardan solo en este equipo (la contraseña, en el llavero del sistema) y solo sirven para conectar con tu proveedor.</translation>
    </message>
    <message id="privacy_li2">
        <source>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</source>
        <translation>No vendemos datos personales a terceros. No usamos analítica ni seguimiento publicitario.</translation>
    </message>
    <message id="privacy_li3">
        <source>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</source>
        <translation>Se necesita acceso a la red para cargar el catálogo Live / VOD / Series y reproducir desde tu proveedor, y para la personalización del reseller.</translation>
    </message>
    <message id="privacy_li4">
        <source>You can clear saved credentials in Settings or by signing out.</source>
        <translation>Puedes borrar las credenciales en Ajustes o cerrando sesión.</translation>
    </message>
    <message id="privacy_li5">
        <source>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</source>
        <extracomment>%1: the contact address, filled in by the app</extracomment>
        <translation>Contacto: soporte a través de tu vendedor “Orvelt” / web de la app (Zelvane) · %1</translation>
    </message>
    <message id="privacy_p3">
        <source>By using this app you confirm you have the legal right to access the media you play.</source>
        <translation>Al usar esta app confirmas que tienes derecho legal a acceder al contenido que reproduces.</translation>
    </message>
    <message id="sports">
        <source>SPORTS</source>
        <translation>DEPORTES</translation>
    </message>
    <message id="sports_sub">
        <source>matches</source>
        <translation>partidos</translation>
    </message>
    <message id="live_badge">
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message id="now_playing">
        <source>Now</source>
        <translation>Ahora</translation>
    </message>
    <message id="no_epg">
        <source>No EPG.</source>
        <translation>Sin guía EPG.</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message id="subs_off">
        <source>Off</source>
        <translation>Sin subtítulos</translation>
    </message>
    <message id="resume_title">
        <source>Continue watching?</source>
        <translation>¿Continuar viendo?</translation>
    </message>
    <message id="resume_msg">
        <source>Saved progress at %1.</source>
        <extracomment>%1: the saved playback time</extracomment>
        <translation>Progreso guardado en %1.</translation>
    </message>
    <message id="playback">
        <source>Playback</source>
        <translation>Reproducción</translation>
    </message>
    <message id="stream_format">
        <source>Stream format</source>
        <translation>Formato de stream</translation>
    </message>
    <message id="format_auto">
        <source>Auto (TS/HLS)</source>
        <translation>Auto (TS/HLS)</translation>
    </message>
    <message id="autoplay_next">
        <source>Play next episode</source>
        <translation>Reproducir siguiente episodio</translation>
    </message>
    <message id="sport_error">
        <source>Could not load matches.</source>
        <translation>No se pudieron cargar los partidos.</translation>
    </message>
    <message id="sport_no_channel">
        <source>No channel for this match.</source>
        <translation>No hay canal para este partido.</translation>
    </message>
    <message id="sport_loading">
        <source>Loading matches…</source>
        <translation>Cargando partidos…</translation>
    </message>
    <message id="sport_empty">
        <source>No matches for this filter.</source>
        <translation>No hay partidos para este filtro.</translation>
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
        <translation>Vistos recientemente</translation>
    </message>
    <message id="recent_added">
        <source>Recently added</source>
        <translation>Añadidos recientemente</translation>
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
        <translation>Lista</translation>
    </message>
    <message id="settings_cat_privacy">
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message id="tab_session">
        <source>Session</source>
        <translation>Sesión</translation>
    </message>
    <message id="playback_buffer">
        <source>Buffer</source>
        <translation>Buffer</translation>
    </message>
    <message id="buffer_fast">
        <source>Fast</source>
        <translation>Rápido</translation>
    </message>
    <message id="buffer_normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="buffer_stable">
        <source>Stable</source>
        <translation>Estable</translation>
    </message>
    <message id="aspect">
        <source>Aspect</source>
        <translation>Aspecto</translation>
    </message>
    <message id="aspect_fit">
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message id="aspect_fill">
        <source>Fill</source>
        <translation>Llenar</translation>
    </message>
    <message id="aspect_stretch">
        <source>Stretch</source>
        <translation>Estirar</translation>
    </message>
    <message id="player_engine_hint">
        <source>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</source>
        <translation>Motores: GStreamer para HLS, H.264 y HEVC; FFmpeg cuando un canal necesita TS, MPEG-2 o MKV.</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting…</source>
        <translation>Reconectando…</translation>
    </message>
    <message id="reconnecting_attempt">
        <source>Reconnecting… attempt %1</source>
        <extracomment>%1: the attempt number</extracomment>
        <translation>Reconectando… intento %1</translation>
    </message>
    <message id="no_connection">
        <source>No connection</source>
        <translation>Sin conexión</translation>
    </message>
    <message id="parental_on">
        <source>Enable parental control</source>
        <translation>Activar control parental</translation>
    </message>
    <message id="parental_off">
        <source>Disable</source>
        <translation>Desactivar</translation>
    </message>
    <message id="parental_unlock">
        <source>Unlock 30 min</source>
        <translation>Desbloquear 30 min</translation>
    </message>
    <message id="parental_status_on">
        <source>Parental on. Adult categories are hidden.</source>
        <translation>Parental activo. Oculta categorías adultas.</translation>
    </message>
    <message id="parental_status_off">
        <source>Parental is off.</source>
        <translation>Parental desactivado.</translation>
    </message>
    <message id="pin_confirm">
        <source>Confirm PIN</source>
        <translation>Confirmar PIN</translation>
    </message>
    <message id="pin_mismatch">
        <source>PINs do not match.</source>
        <translation>Los PIN no coinciden.</translation>
    </message>
    <message id="pin_wrong">
        <source>Wrong PIN.</source>
        <translation>PIN incorrecto.</translation>
    </message>
    <message id="pin_short">
        <source>PIN must be 4 digits.</source>
        <translation>El PIN debe tener 4 dígitos.</translation>
    </message>
    <message id="clear_recent">
        <source>Clear recent</source>
        <translation>Borrar recientes</translation>
    </message>
    <message id="clear_progress">
        <source>Clear progress</source>
        <translation>Borrar progreso</translation>
    </message>
    <message id="reseller_connect_fail">
        <source>Could not reach the reseller service. Check the connection and try again.</source>
        <translation>No se pudo contactar con el servicio del reseller. Revisa la conexión e inténtalo de nuevo.</translation>
    </message>
    <message id="password_not_kept">
        <source>The password was not kept. Type it again to sign in.</source>
        <translation>La contraseña no se guardó. Escríbela de nuevo para iniciar sesión.</translation>
    </message>
    <message id="password_not_remembered">
        <source>The password will not be remembered: the system keyring did not accept it.</source>
        <translation>La contraseña no se recordará: el llavero del sistema no la aceptó.</translation>
    </message>
    <message id="password_not_read">
        <source>The password could not be read from the system keyring. Type it to sign in.</source>
        <translation>No se pudo leer la contraseña del llavero del sistema. Escríbela para iniciar sesión.</translation>
    </message>
</context>
</TS>
