<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name></name>
    <message id="app_name">
        <source>Zelvane</source>
        <translation>Zelvane</translation>
    </message>
    <message id="reseller_label">
        <source>Reseller no.</source>
        <translation>N.º revendedor</translation>
    </message>
    <message id="reseller_ph">
        <source>e.g. %1</source>
        <extracomment>%1: the demo provider code, filled in by the app</extracomment>
        <translation>Ex.: %1</translation>
    </message>
    <message id="load">
        <source>Load</source>
        <translation>Carregar</translation>
    </message>
    <message id="choose_server">
        <source>Choose server</source>
        <translation>Escolher servidor</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Utilizador</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Palavra-passe</translation>
    </message>
    <message id="show_password">
        <source>Show password</source>
        <translation>Mostrar palavra-passe</translation>
    </message>
    <message id="hide_password">
        <source>Hide password</source>
        <translation>Ocultar palavra-passe</translation>
    </message>
    <message id="sign_in">
        <source>Sign in</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message id="login_hint">
        <source>Enter your reseller number and tap Load. Then pick a server and sign in.</source>
        <translation>Introduz o teu número de revendedor e prime Carregar. Depois escolhe o servidor e inicia sessão.</translation>
    </message>
    <message id="need_reseller">
        <source>Enter the reseller number and tap Load.</source>
        <translation>Introduz o número de revendedor e prime Carregar.</translation>
    </message>
    <message id="need_reseller_hosts">
        <source>This reseller has no servers configured.</source>
        <translation>Este revendedor não tem servidores configurados.</translation>
    </message>
    <message id="invalid_reseller">
        <source>Invalid reseller code</source>
        <translation>Código de revendedor inválido</translation>
    </message>
    <message id="login_incorrect">
        <source>Incorrect username or password.</source>
        <translation>Utilizador ou palavra-passe incorretos.</translation>
    </message>
    <message id="login_connect_fail">
        <source>Could not connect. Check the server.</source>
        <translation>Não foi possível ligar. Verifica o servidor.</translation>
    </message>
    <message id="server_no_json">
        <source>The server did not respond correctly.</source>
        <translation>O servidor não respondeu corretamente.</translation>
    </message>
    <message id="live_tv">
        <source>LIVE TV</source>
        <translation>TV AO VIVO</translation>
    </message>
    <message id="movies">
        <source>MOVIES</source>
        <translation>FILMES</translation>
    </message>
    <message id="series">
        <source>SERIES</source>
        <translation>SÉRIES</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Pesquisar</translation>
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
        <translation>Reproduzir</translation>
    </message>
    <message id="resume_continue">
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message id="resume_start">
        <source>From start</source>
        <translation>Do início</translation>
    </message>
    <message id="privacy">
        <source>Privacy policy</source>
        <translation>Política de privacidade</translation>
    </message>
    <message id="logout">
        <source>Sign out</source>
        <translation>Terminar sessão</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Conta</translation>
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
        <translation>Expira</translation>
    </message>
    <message id="expiry_warn_title">
        <source>Renewal required</source>
        <translation>Renovação pendente</translation>
    </message>
    <message id="expiry_warn_msg_body">
        <source>Your access will expire in %1 days. Renew on time to avoid service interruption.</source>
        <extracomment>%1: number of days</extracomment>
        <translation>O teu acesso expira dentro de %1 dias. Renova a tempo para não interromper o serviço.</translation>
    </message>
    <message id="expiry_warn_msg_one_body">
        <source>Your access expires tomorrow. Renew today to avoid any interruption.</source>
        <translation>O teu acesso expira amanhã. Renova hoje para evitar qualquer interrupção.</translation>
    </message>
    <message id="expiry_warn_msg_today_body">
        <source>Your access expires today. Contact your provider to renew as soon as possible.</source>
        <translation>O teu acesso expira hoje. Contacta o teu fornecedor para renovar o mais depressa possível.</translation>
    </message>
    <message id="expiry_warn_badge_days">
        <source>%1 days left</source>
        <extracomment>%1: number of days</extracomment>
        <translation>%1 dias restantes</translation>
    </message>
    <message id="expiry_warn_badge_one">
        <source>1 day left</source>
        <translation>1 dia restante</translation>
    </message>
    <message id="expiry_warn_badge_today">
        <source>Expires today</source>
        <translation>Expira hoje</translation>
    </message>
    <message id="expiry_warn_date_line">
        <source>Expiry date: %1</source>
        <extracomment>%1: the expiry date</extracomment>
        <translation>Data de expiração: %1</translation>
    </message>
    <message id="expiry_warn_ok">
        <source>Got it</source>
        <translation>Entendido</translation>
    </message>
    <message id="connections">
        <source>Connections</source>
        <translation>Ligações</translation>
    </message>
    <message id="refresh">
        <source>Refresh catalog</source>
        <translation>Atualizar catálogo</translation>
    </message>
    <message id="profiles">
        <source>Profiles</source>
        <translation>Perfis</translation>
    </message>
    <message id="add_profile">
        <source>Add profile</source>
        <translation>Adicionar perfil</translation>
    </message>
    <message id="connecting">
        <source>Connecting…</source>
        <translation>A ligar…</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>A carregar…</translation>
    </message>
    <message id="no_items">
        <source>Nothing here.</source>
        <translation>Sem conteúdo.</translation>
    </message>
    <message id="seasons">
        <source>Seasons</source>
        <translation>Temporadas</translation>
    </message>
    <message id="episodes">
        <source>Episodes</source>
        <translation>Episódios</translation>
    </message>
    <message id="audio">
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message id="mute">
        <source>Mute</source>
        <translation>Silêncio</translation>
    </message>
    <message id="subs">
        <source>Subtitles</source>
        <translation>Legendas</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message id="exit">
        <source>Quit</source>
        <translation>Sair</translation>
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
        <translation>Ecrã inteiro</translation>
    </message>
    <message id="windowed">
        <source>Window</source>
        <translation>Janela</translation>
    </message>
    <message id="parental">
        <source>Parental control</source>
        <translation>Controlo parental</translation>
    </message>
    <message id="pin">
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message id="clear_session">
        <source>Clear session</source>
        <translation>Apagar sessão</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Versão</translation>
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
        <translation>Revendedor: %1</translation>
    </message>
    <message id="channels">
        <source>channels</source>
        <translation>canais</translation>
    </message>
    <message id="items">
        <source>titles</source>
        <translation>títulos</translation>
    </message>
    <message id="recent_movies">
        <source>Recent movies</source>
        <translation>Filmes recentes</translation>
    </message>
    <message id="recent_series">
        <source>Recent series</source>
        <translation>Séries recentes</translation>
    </message>
    <message id="portal_recent_movies">
        <source>10 recently added movies</source>
        <translation>Os 10 filmes mais recentes</translation>
    </message>
    <message id="portal_recent_series">
        <source>10 recently added series</source>
        <translation>As 10 séries mais recentes</translation>
    </message>
    <message id="demo_chip">
        <source>DEMO</source>
        <translation>DEMO</translation>
    </message>
    <message id="privacy_url">
        <source>https://zelvane.app/en/privacy</source>
        <translation>https://zelvane.app/pt/privacy</translation>
    </message>
    <message id="privacy_updated">
        <source>Last updated: 4 October 2026</source>
        <translation>Última atualização: 4 de outubro de 2026</translation>
    </message>
    <message id="privacy_p1">
        <source>Zelvane is a media player for Linux desktop computers.</source>
        <translation>O Zelvane é um leitor multimédia para computadores com Linux.</translation>
    </message>
    <message id="privacy_p2">
        <source>We do not operate IPTV content servers. You connect with credentials from your provider (Xtream Codes compatible) or via your reseller connection code.</source>
        <translation>Não operamos servidores de conteúdo IPTV. Ligas-te com as credenciais do teu fornecedor (compatível com Xtream Codes) ou com o código do teu revendedor.</translation>
    </message>
    <message id="privacy_li1">
        <source>Login data is stored only on this computer (the password in the system keyring) and used solely to connect to your provider.</source>
        <translation>Os dados de acesso são guardados apenas neste computador (a palavra-passe no porta-chaves do sistema) e servem só para ligar ao teu fornecedor.</translation>
    </message>
    <message id="privacy_li2">
        <source>We do not sell personal data to third parties. We do not use analytics or advertising tracking.</source>
        <translation>Não vendemos dados pessoais a terceiros. Não usamos análises nem rastreio publicitário.</translation>
    </message>
    <message id="privacy_li3">
        <source>Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding.</source>
        <translation>É necessário acesso à rede para carregar o catálogo Live / VOD / Séries, reproduzir a partir do teu fornecedor e carregar a personalização do revendedor.</translation>
    </message>
    <message id="privacy_li4">
        <source>You can clear saved credentials in Settings or by signing out.</source>
        <translation>Podes apagar as credenciais guardadas nas Definições ou terminando sessão.</translation>
    </message>
    <message id="privacy_li5">
        <source>Contact: support via your vendor “Orvelt” / app website (Zelvane) · %1</source>
        <extracomment>%1: the contact address, filled in by the app</extracomment>
        <translation>Contacto: suporte através do teu vendedor «Orvelt» / site da app (Zelvane) · %1</translation>
    </message>
    <message id="privacy_p3">
        <source>By using this app you confirm you have the legal right to access the media you play.</source>
        <translation>Ao usar esta app confirmas que tens o direito legal de aceder ao conteúdo que reproduzes.</translation>
    </message>
    <message id="sports">
        <source>SPORTS</source>
        <translation>DESPORTO</translation>
    </message>
    <message id="sports_sub">
        <source>matches</source>
        <translation>jogos</translation>
    </message>
    <message id="live_badge">
        <source>LIVE</source>
        <translation>AO VIVO</translation>
    </message>
    <message id="now_playing">
        <source>Now</source>
        <translation>Agora</translation>
    </message>
    <message id="no_epg">
        <source>No EPG.</source>
        <translation>Sem guia EPG.</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Tentar novamente</translation>
    </message>
    <message id="subs_off">
        <source>Off</source>
        <translation>Sem legendas</translation>
    </message>
    <message id="resume_title">
        <source>Continue watching?</source>
        <translation>Continuar a ver?</translation>
    </message>
    <message id="resume_msg">
        <source>Saved progress at %1.</source>
        <extracomment>%1: the saved playback time</extracomment>
        <translation>Progresso guardado em %1.</translation>
    </message>
    <message id="playback">
        <source>Playback</source>
        <translation>Reprodução</translation>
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
        <translation>Reproduzir episódio seguinte</translation>
    </message>
    <message id="sport_error">
        <source>Could not load matches.</source>
        <translation>Não foi possível carregar os jogos.</translation>
    </message>
    <message id="sport_no_channel">
        <source>No channel for this match.</source>
        <translation>Não há canal para este jogo.</translation>
    </message>
    <message id="sport_loading">
        <source>Loading matches…</source>
        <translation>A carregar jogos…</translation>
    </message>
    <message id="sport_empty">
        <source>No matches for this filter.</source>
        <translation>Não há jogos para este filtro.</translation>
    </message>
    <message id="sport_live_badge">
        <source>🔴 LIVE</source>
        <translation>🔴 LIVE</translation>
    </message>
    <message id="radio">
        <source>Radio</source>
        <translation>Rádio</translation>
    </message>
    <message id="recent_watched">
        <source>Recently watched</source>
        <translation>Vistos recentemente</translation>
    </message>
    <message id="recent_added">
        <source>Recently added</source>
        <translation>Adicionados recentemente</translation>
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
        <translation>Privacidade</translation>
    </message>
    <message id="tab_session">
        <source>Session</source>
        <translation>Sessão</translation>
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
        <translation>Estável</translation>
    </message>
    <message id="aspect">
        <source>Aspect</source>
        <translation>Proporção</translation>
    </message>
    <message id="aspect_fit">
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message id="aspect_fill">
        <source>Fill</source>
        <translation>Preencher</translation>
    </message>
    <message id="aspect_stretch">
        <source>Stretch</source>
        <translation>Esticar</translation>
    </message>
    <message id="player_engine_hint">
        <source>Engines: GStreamer for HLS, H.264 and HEVC, with FFmpeg as the fallback for TS, MPEG-2 and MKV.</source>
        <translation>Motores: GStreamer para HLS, H.264 e HEVC; FFmpeg quando um canal precisa de TS, MPEG-2 ou MKV.</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting…</source>
        <translation>A religar…</translation>
    </message>
    <message id="reconnecting_attempt">
        <source>Reconnecting… attempt %1</source>
        <extracomment>%1: the attempt number</extracomment>
        <translation>A religar… tentativa %1</translation>
    </message>
    <message id="no_connection">
        <source>No connection</source>
        <translation>Sem ligação</translation>
    </message>
    <message id="parental_on">
        <source>Enable parental control</source>
        <translation>Ativar controlo parental</translation>
    </message>
    <message id="parental_off">
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message id="parental_unlock">
        <source>Unlock 30 min</source>
        <translation>Desbloquear 30 min</translation>
    </message>
    <message id="parental_status_on">
        <source>Parental on. Adult categories are hidden.</source>
        <translation>Controlo parental ativo. As categorias para adultos estão ocultas.</translation>
    </message>
    <message id="parental_status_off">
        <source>Parental is off.</source>
        <translation>Controlo parental desativado.</translation>
    </message>
    <message id="pin_confirm">
        <source>Confirm PIN</source>
        <translation>Confirmar PIN</translation>
    </message>
    <message id="pin_mismatch">
        <source>PINs do not match.</source>
        <translation>Os PIN não coincidem.</translation>
    </message>
    <message id="pin_wrong">
        <source>Wrong PIN.</source>
        <translation>PIN incorreto.</translation>
    </message>
    <message id="pin_short">
        <source>PIN must be 4 digits.</source>
        <translation>O PIN deve ter 4 dígitos.</translation>
    </message>
    <message id="clear_recent">
        <source>Clear recent</source>
        <translation>Apagar recentes</translation>
    </message>
    <message id="clear_progress">
        <source>Clear progress</source>
        <translation>Apagar progresso</translation>
    </message>
    <message id="reseller_connect_fail">
        <source>Could not reach the reseller service. Check the connection and try again.</source>
        <translation>Não foi possível contactar o serviço do revendedor. Verifica a ligação e tenta novamente.</translation>
    </message>
    <message id="password_not_kept">
        <source>The password was not kept. Type it again to sign in.</source>
        <translation>A palavra-passe não foi guardada. Introdu-la de novo para iniciar sessão.</translation>
    </message>
    <message id="password_not_remembered">
        <source>The password will not be remembered: the system keyring did not accept it.</source>
        <translation>A palavra-passe não será memorizada: o porta-chaves do sistema não a aceitou.</translation>
    </message>
    <message id="password_not_read">
        <source>The password could not be read from the system keyring. Type it to sign in.</source>
        <translation>Não foi possível ler a palavra-passe do porta-chaves do sistema. Introdu-la para iniciar sessão.</translation>
    </message>
</context>
</TS>
