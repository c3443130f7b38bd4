# Build-time defaults of the endpoint settings; each can be overridden at run time
# by the environment variable of the same name (see core/endpoints.cpp).
set(ZLV_CONFIG_BASE   "https://api.zelvane.app" CACHE STRING "Provider configuration service (scheme and host)")
set(ZLV_DEMO_SERVER   "https://demo.zelvane.app" CACHE STRING "Demo provider server (scheme and host)")
set(ZLV_HLS_SAMPLE    "https://devstreaming-cdn.apple.com/videos/streaming/examples/img_bipbop_adv_example_fmp4/master.m3u8" CACHE STRING "Public HLS sample stream")
set(ZLV_DEMO_CODE     "5917" CACHE STRING "Demo provider code")
set(ZLV_DEMO_USER     "qobex" CACHE STRING "Demo account credential")
set(ZLV_WHATSAPP_BASE "https://wa.me/" CACHE STRING "WhatsApp chat-link base")
set(ZLV_TELEGRAM_BASE "https://t.me/" CACHE STRING "Telegram link base")
set(ZLV_SPORTS_BASE   "https://www.thesportsdb.com" CACHE STRING "Sports events service (scheme and host)")
set(ZLV_SPORTS_KEY    "3" CACHE STRING "Sports events service key")
set(ZLV_CONTACT_ADDRESS "support@zelvane.app" CACHE STRING "Support contact address shown in the privacy text")
