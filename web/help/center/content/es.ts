import { desktopOnly, type HelpContent } from "@/help/center/model";
import { goto, note, shortcuts, steps, text } from "./blocks";

// El centro de ayuda en español de México. Los nombres de botones y ajustes son los que muestran las
// páginas del programa.

export const helpTopicsEs: HelpContent = [
  {
    id: "gettingStarted",
    title: "Primeros pasos",
    description: "Trae tus calendarios a {{app}} y elige cómo se ven.",
    icon: "users",
    articles: [
      {
        id: "connect-google-outlook",
        title: "Conectar Google u Outlook",
        summary:
          "Inicia sesión una vez en Google o Microsoft y {{app}} mantiene al día los eventos de ese calendario.",
        blocks: [
          text(
            "{{app}} lee y guarda los eventos de tus calendarios de Google y Outlook a través del servicio de Tembrio. Le das acceso iniciando sesión en Google o Microsoft desde tu navegador; {{app}} nunca ve esa contraseña.",
          ),
          steps([
            "Abre Cuentas desde la barra lateral o la paleta.",
            "Elige “Conectar Google Calendar” o “Conectar Outlook”.",
            "Inicia sesión en la ventana del navegador que se abre y da el permiso.",
            "Regresa a {{app}}: la cuenta aparece con sus calendarios y sus eventos llegan en unos segundos.",
          ]),
          note(
            "El inicio de sesión se abre en tu navegador de siempre, no dentro de {{app}}. Al terminar, el navegador te regresa al programa solito.",
            true,
          ),
          note("Puedes conectar varias cuentas de Google y de Outlook; cada una tiene su propio color."),
          goto("accounts"),
        ],
      },
      {
        id: "connect-icloud",
        title: "Conectar iCloud",
        summary: "Los calendarios de iCloud se conectan con tu ID de Apple y una contraseña de app.",
        blocks: [
          text(
            "Apple no deja que otros programas entren con la contraseña normal de tu ID de Apple. En su lugar, creas en tu cuenta de Apple una contraseña de app para {{app}} y la escribes una sola vez.",
          ),
          steps([
            "En Cuentas, elige “Conectar iCloud”.",
            "Usa “Abrir cuenta de Apple” para crear una contraseña de app en Inicio de sesión y seguridad.",
            "Escribe tu ID de Apple y la contraseña de app, y elige Conectar.",
          ]),
          note(
            "El servicio de Tembrio guarda la contraseña de app para leer tus calendarios; puedes revocarla cuando quieras en tu cuenta de Apple.",
          ),
          note(
            "Si después revocas la contraseña, la cuenta te pedirá reconectarla; crea una nueva y conéctala otra vez.",
          ),
          goto("accounts"),
        ],
      },
      {
        id: "subscribed-calendars",
        title: "Calendarios suscritos (.ics / webcal)",
        summary:
          "Sigue un calendario que alguien publica como liga, como los días festivos o los horarios de tu equipo.",
        status: "new",
        blocks: [
          text(
            "Un calendario suscrito es una liga publicada que termina en .ics o empieza con webcal://. {{app}} muestra sus eventos junto a los tuyos y vuelve a revisar la liga cada cierto tiempo.",
          ),
          steps([
            "En Cuentas, elige “Suscribirte a un calendario (liga .ics)”.",
            "Pega la liga y ponle un nombre al calendario.",
            "Confirma: sus eventos aparecen como los de cualquier otra cuenta, con su propio color.",
          ]),
          text(
            "Si abres una liga webcal:// en otra parte de tu computadora, también llegas aquí con la liga ya puesta.",
          ),
          note("Los calendarios suscritos son de solo lectura: ves sus eventos, pero no puedes cambiarlos."),
          goto("accounts"),
        ],
      },
      {
        id: "device-calendars",
        title: "Los calendarios de este dispositivo",
        summary: "Los calendarios que guarda esta computadora también pueden verse en {{app}}.",
        blocks: [
          text(
            "Además de las cuentas en línea, {{app}} puede subir los calendarios que guarda esta computadora, para que también los veas en tus otros dispositivos.",
            true,
          ),
          steps(
            [
              "En Cuentas, elige “Conectar los calendarios de esta computadora”.",
              "Da el permiso cuando el sistema lo pida.",
              "{{app}} sube los eventos y los mantiene al día mientras está abierto.",
            ],
            true,
          ),
          note("Esos eventos se copian desde el dispositivo que los conectó; cámbialos ahí, no en {{app}}."),
          note(
            "La subida corre al abrir el programa, cuando la ventana vuelve a tener el foco y, como mucho, cada 15 minutos.",
            true,
          ),
          goto("accounts"),
        ],
      },
      {
        id: "colors-and-calendars",
        title: "Colores, calendarios visibles y desconectar",
        summary: "Elige el color de cada cuenta, oculta los calendarios que no uses o desconecta una cuenta.",
        blocks: [
          steps([
            "Abre Cuentas.",
            "Usa “Cambiar color” en una cuenta para escoger su color; sus eventos lo usan en todos lados.",
            "En Calendarios, apaga los que no quieras ver, como Cumpleaños.",
            "Usa Desconectar para quitar la cuenta y sus eventos de {{app}}.",
          ]),
          text(
            "El calendario principal de una cuenta es donde van tus eventos nuevos, salvo que elijas otro.",
          ),
          goto("accounts"),
        ],
      },
    ],
  },
  {
    id: "calendar",
    title: "Calendario",
    description: "Los eventos de todas tus cuentas en un solo calendario.",
    icon: "calendar",
    articles: [
      {
        id: "views",
        title: "Vistas del calendario",
        summary: "Ve tu tiempo por día, semana, mes, año o como lista de agenda.",
        blocks: [
          text(
            "La página Calendarios muestra juntas todas tus cuentas conectadas, cada una con su color. Elige la vista en la barra de herramientas; {{app}} la recuerda.",
          ),
          text(
            "Usa las flechas para ir al periodo anterior o al siguiente, y Hoy para regresar. Las reuniones que se enciman quedan marcadas para que las notes.",
          ),
          text(
            "Con el teclado, [[T]] te lleva a hoy, y la paleta ([[Mod]] [[K]]) cambia la vista con “Vista: semana” y similares.",
            true,
          ),
          goto("calendars"),
        ],
      },
      {
        id: "move-event",
        title: "Mover un evento arrastrándolo",
        summary: "Arrastra un evento a otra hora u otro día para moverlo.",
        blocks: [
          steps(
            [
              "Abre Calendarios.",
              "Presiona el evento y arrástralo a su nueva hora.",
              "Suéltalo: el evento se mueve en su propio calendario.",
            ],
            true,
          ),
          note("Si el evento tiene invitados, {{app}} primero te pregunta si quieres avisarles del cambio."),
          note("Los eventos de calendarios de solo lectura, como las suscripciones, no se pueden mover."),
        ],
      },
      {
        id: "context-menu",
        title: "Menú del clic derecho",
        summary: "Haz clic derecho en un evento para ver sus acciones más rápidas.",
        platforms: desktopOnly,
        blocks: [
          text(
            "Haz clic derecho en un evento del calendario para ver sus detalles, editarlo, unirte a su llamada si tiene una o eliminarlo.",
          ),
          goto("calendars"),
        ],
      },
      {
        id: "sync",
        title: "Sincronizar ahora",
        summary: "Pide a todas tus cuentas que traigan sus últimos cambios en este momento.",
        blocks: [
          text(
            "{{app}} trae los cambios por su cuenta. Si acabas de cambiar algo en otra app, usa el botón de sincronizar de la página Calendarios o “Sincronizar ahora” en la paleta.",
          ),
          note(
            "Si lo pides muy seguido, el servicio te pide esperar un momento antes de volver a sincronizar.",
          ),
          goto("calendars"),
        ],
      },
      {
        id: "time-zone",
        title: "Zona horaria",
        summary: "Muestra todas las horas en la zona horaria que elijas.",
        blocks: [
          text(
            "De entrada, {{app}} muestra las horas en la zona horaria de esta computadora. Si viajas o trabajas con otra ciudad, puedes elegir otra.",
          ),
          steps([
            "Abre Ajustes.",
            "Elige Zona horaria.",
            "Busca una ciudad o región y selecciónala, o elige “Usar la zona horaria del dispositivo”.",
          ]),
          text(
            "Desde ese momento todas las páginas muestran las horas en esa zona, y los eventos se vuelven a pedir para ella.",
          ),
          goto("timeZone"),
        ],
      },
    ],
  },
  {
    id: "events",
    title: "Eventos",
    description: "Crea, cambia, comparte y responde eventos.",
    icon: "plus",
    articles: [
      {
        id: "create-event",
        title: "Crear un evento",
        summary: "Haz un evento nuevo en cualquier calendario en el que puedas escribir.",
        blocks: [
          steps(
            [
              "Presiona [[N]], usa el botón de evento nuevo de la página Calendarios o haz clic en un hueco libre del calendario.",
              "Escribe un título y pon el día y las horas de inicio y fin.",
              "Elige el calendario y, si quieres, agrega invitados, un lugar o una videollamada.",
              "Guarda.",
            ],
            true,
          ),
          text("Fuera de la página Calendarios, un evento nuevo empieza en la siguiente hora en punto."),
          note(
            "Los calendarios suscritos y los de esta computadora son de solo lectura, así que no aparecen para eventos nuevos.",
          ),
          goto("newEvent"),
        ],
      },
      {
        id: "edit-event",
        title: "Editar un evento",
        summary: "Cambia la hora, el lugar, los invitados o los recordatorios de un evento.",
        blocks: [
          steps([
            "Abre el evento desde el calendario, Inicio o la búsqueda.",
            "Elige Editar.",
            "Cambia lo que necesites y guarda.",
          ]),
          text(
            "En un evento que se repite, {{app}} te pregunta si el cambio es solo para esta vez o para toda la serie.",
          ),
          note("Si el evento tiene invitados, te pregunta si quieres mandarles un aviso del cambio."),
        ],
      },
      {
        id: "repeat",
        title: "Eventos que se repiten",
        summary: "Haz que un evento se repita cada día, semana, mes o año.",
        blocks: [
          text(
            "En el formulario del evento, elige cada cuánto se repite. Los semanales pueden repetirse varios días de la semana, y puedes espaciarlos, por ejemplo cada dos semanas.",
          ),
          text("Puedes terminar la serie después de cierto número de veces o dejarla abierta."),
        ],
      },
      {
        id: "guests",
        title: "Invitados y videollamadas",
        summary: "Invita a personas por correo y agrega una liga para entrar a la llamada.",
        blocks: [
          text(
            "Escribe correos en el campo Invitados; {{app}} te sugiere personas con las que ya te has reunido. Cada invitado recibe la invitación del proveedor de tu calendario.",
          ),
          text(
            "Agrega al evento la liga de una videollamada. Cuando empieza, su recordatorio y el menú de la bandeja te ofrecen un botón para unirte.",
          ),
          text(
            "A un evento con lugar le puedes sumar tiempo de traslado, para que {{app}} te avise cuándo salir.",
          ),
        ],
      },
      {
        id: "delete-event",
        title: "Eliminar un evento",
        summary: "Quita un evento de su calendario.",
        blocks: [
          steps([
            "Abre el evento o haz clic derecho sobre él en el calendario.",
            "Elige Eliminar.",
            "Confirma. En un evento que se repite, elige solo esta vez o toda la serie.",
          ]),
          note("Puedes avisar a los invitados que el evento se canceló."),
        ],
      },
      {
        id: "share-event",
        title: "Compartir un evento",
        summary: "Manda a alguien la liga de un evento para que lo agregue a su calendario.",
        blocks: [
          text(
            "En la página de un evento, compártelo para obtener una liga. Quien la abra ve el título, la hora y el lugar del evento.",
          ),
          text(
            "Cuando alguien te comparte un evento, la liga lo abre en {{app}} y ahí puedes agregarlo a uno de tus calendarios.",
            true,
          ),
          text(
            "Una liga compartida deja de funcionar si su dueño elimina el evento; {{app}} te avisa que la liga ya no existe.",
          ),
        ],
      },
      {
        id: "rsvp",
        title: "Responder una invitación",
        summary: "Acepta, rechaza o di «tal vez» a un evento al que te invitaron.",
        blocks: [
          text(
            "En la página de la invitación, responde Sí, No o Tal vez. Puedes dejarle un comentario a quien organiza.",
          ),
          text(
            "Tu respuesta le llega a quien organiza a través del proveedor de tu calendario, igual que si contestaras ahí.",
          ),
        ],
      },
      {
        id: "duplicates-once",
        title: "Eventos repetidos entre cuentas",
        summary: "La misma reunión en dos de tus calendarios se muestra una sola vez.",
        blocks: [
          text(
            "Cuando una invitación llega a dos de tus cuentas, la misma reunión saldría dos veces. {{app}} reconoce esas copias por su título y su hora, y las marca.",
          ),
          text("Usa Revisar desde Inicio para juntarlas o quedarte con las dos."),
        ],
      },
    ],
  },
  {
    id: "alerts",
    title: "Avisos y recordatorios",
    description: "Cómo y cuándo te avisa {{app}} de lo que viene.",
    icon: "bell",
    articles: [
      {
        id: "reminders",
        title: "Recordatorios antes de cada evento",
        summary: "Elige con cuánta anticipación quieres que te recuerden cada evento.",
        blocks: [
          text(
            "En Ajustes, en Notificaciones, “Recordatorio antes de cada evento” fija el valor para tus eventos. Cada evento también puede tener sus propios recordatorios.",
          ),
          text(
            "En la computadora, el recordatorio aparece como notificación, con un botón para unirte a la llamada si el evento tiene una.",
            true,
          ),
          goto("settings"),
        ],
      },
      {
        id: "briefing",
        title: "Resumen diario y la noche anterior",
        summary: "Recibe tu día en la mañana y el plan de mañana la noche anterior.",
        blocks: [
          text("“Resumen diario” te manda lo que trae tu día todas las mañanas a las 7:00."),
          text("“La noche anterior” te cuenta a las 20:00 lo que trae el día siguiente."),
          text("“Resumen por correo” también te manda el resumen diario a tu correo."),
          note(
            "Estos resúmenes vienen del servicio de Tembrio, así que llegan aunque tu computadora esté apagada.",
            true,
          ),
          goto("settings"),
        ],
      },
      {
        id: "change-notices",
        title: "Avisos de cambios",
        summary: "Entérate cuando un invitado responde o quien organiza mueve un evento.",
        blocks: [
          text(
            "Activa “Avísame cuando cambien mis eventos” en Notificaciones para enterarte de respuestas y eventos movidos.",
          ),
          text("En la computadora, el aviso aparece como notificación de escritorio y abre el evento.", true),
          goto("settings"),
        ],
      },
      {
        id: "desktop-alerts",
        title: "Avisos en la computadora",
        summary: "Notificaciones, recordatorios en voz alta y más, mientras {{app}} está abierto.",
        platforms: desktopOnly,
        blocks: [
          text(
            "Mientras {{app}} está abierto, aunque cierres su ventana, muestra cada recordatorio como notificación de escritorio y, cuando empieza una reunión, un aviso arriba de la ventana.",
          ),
          steps([
            "Revisa que el sistema deje a {{app}} mostrar notificaciones.",
            "Deja {{app}} abierto en la bandeja.",
            "Cuando aparezca un recordatorio, elige Unirse para entrar a la llamada.",
          ]),
          text(
            "Con “Avísame cuándo salir”, los eventos con lugar también te avisan cuándo salir. Un recordatorio que pasó mientras la computadora dormía se muestra al despertar.",
          ),
          note("Si cierras {{app}} desde la bandeja, estos avisos se detienen hasta que lo vuelvas a abrir."),
          goto("settings"),
        ],
      },
      {
        id: "home-assistant",
        title: "Home Assistant",
        summary: "Manda tus recordatorios a la automatización de tu casa.",
        blocks: [
          text(
            "En Notificaciones, pega la dirección del webhook de tu Home Assistant; el servicio de Tembrio la llama con tus recordatorios, para que tu casa reaccione a tus reuniones.",
          ),
          note("La dirección tiene que empezar con https://."),
          goto("settings"),
        ],
      },
      {
        id: "ics-feed",
        title: "Liga .ics con alarmas",
        summary: "Ve tus eventos de {{app}} en otra app de calendario, con sus alarmas.",
        blocks: [
          text(
            "“Suscripción .ics para otro calendario” te da una liga privada a todos tus eventos, con sus recordatorios como alarmas.",
          ),
          steps([
            "Abre Ajustes, Notificaciones.",
            "Elige “Obtener liga”.",
            "Copia la liga y agrégala como suscripción en la otra app.",
          ]),
          note("Cualquiera con esta liga puede ver tus eventos. No la compartas; revócala si se filtra."),
          goto("settings"),
        ],
      },
    ],
  },
  {
    id: "productivity",
    title: "Productividad",
    description: "Inicio, búsqueda, disponibilidad y el teclado.",
    icon: "lightning",
    articles: [
      {
        id: "home",
        title: "Inicio",
        summary: "Tu día de un vistazo.",
        blocks: [
          text(
            "Inicio te recibe con los eventos de hoy, lo que sigue, tu bloque libre más largo del día y tu semana por cuenta.",
          ),
          goto("home"),
        ],
      },
      {
        id: "back-to-back",
        title: "Descanso después de reuniones seguidas",
        summary: "{{app}} te sugiere un descanso cuando tienes reuniones una tras otra.",
        blocks: [
          text(
            "Cuando varias reuniones van seguidas sin pausa, Inicio te lo señala y te sugiere el primer hueco libre después de ellas para descansar.",
          ),
          text("Puedes apartar ese descanso como evento en un solo paso."),
          goto("home"),
        ],
      },
      {
        id: "copy-availability",
        title: "Copiar mi disponibilidad",
        summary: "Pega tus horarios libres en un mensaje, en la zona horaria de la otra persona.",
        status: "new",
        blocks: [
          text(
            "“Copiar mi disponibilidad” convierte tu tiempo libre en todas tus cuentas en un texto corto y, si quieres, le agrega una de tus ligas de reserva.",
          ),
          steps(
            [
              "Presiona [[Mod]] [[Shift]] [[A]] o usa el botón de la página Calendarios o de Inicio.",
              "Elige el periodo, el hueco más corto y la zona horaria de quien lo recibe.",
              "Elige Copiar y pega el texto donde lo necesites.",
            ],
            true,
          ),
        ],
      },
      {
        id: "search",
        title: "Buscar eventos",
        summary: "Encuentra cualquier evento por su título o su lugar.",
        blocks: [
          text(
            "Escribe al menos dos letras en el buscador de Inicio o de la página Buscar; {{app}} busca en todas tus cuentas.",
          ),
          text(
            "La paleta de comandos ([[Mod]] [[K]]) también encuentra eventos: escribe dos letras y elige uno.",
            true,
          ),
          goto("search"),
        ],
      },
      {
        id: "command-palette",
        title: "Paleta de comandos",
        summary: "Ejecuta cualquier comando o abre un evento escribiendo unas cuantas letras.",
        status: "new",
        platforms: desktopOnly,
        blocks: [
          text(
            "Presiona [[Mod]] [[K]] para abrir la paleta, o [[Ctrl]] [[Alt]] [[Space]] desde cualquier otro programa para traer {{app}} al frente con la paleta abierta.",
          ),
          steps([
            "Escribe unas letras de lo que buscas, como «ic» para Ir a Calendarios.",
            "Muévete con [[↑]] y [[↓]].",
            "Presiona [[Enter]] para ejecutar el comando o abrir el evento; [[Esc]] cierra la paleta.",
          ]),
          text(
            "Los comandos que usaste al último salen primero y, desde dos letras, los eventos que coinciden aparecen en Eventos.",
          ),
        ],
      },
      {
        id: "shortcuts",
        title: "Atajos de teclado",
        summary: "Todas las teclas que funcionan en la ventana de {{app}}.",
        platforms: desktopOnly,
        blocks: [
          text(
            "Presiona [[?]] para ver esta lista cuando quieras, [[F1]] para el Centro de ayuda y [[Mod]] [[R]] para recargar la ventana. Las teclas de una sola letra no funcionan mientras escribes en un campo.",
          ),
          shortcuts,
        ],
      },
      {
        id: "open-with",
        title: "Abrir archivos y ligas",
        summary: "Abre archivos .ics y ligas webcal con {{app}}.",
        status: "new",
        platforms: desktopOnly,
        blocks: [
          text(
            "{{app}} puede abrir archivos de calendario (.ics) y ligas webcal:// que recibas, por ejemplo una invitación adjunta a un correo.",
          ),
          steps([
            "Abre el archivo .ics con {{app}} desde tu explorador de archivos, o suéltalo sobre un widget.",
            "{{app}} muestra el evento en el formulario.",
            "Elige el calendario y guárdalo.",
          ]),
          text("Si {{app}} ya está abierto, el archivo llega a la ventana que tienes abierta."),
          note(
            "Un archivo solo se lee, nunca se ejecuta, y solo se aceptan archivos de calendario de verdad.",
          ),
        ],
      },
    ],
  },
  {
    id: "booking",
    title: "Ligas para agendar",
    description: "Deja que otros aparten tiempo contigo desde una liga.",
    icon: "calendarCheck",
    articles: [
      {
        id: "booking-links",
        title: "Crear una liga para agendar",
        summary: "Comparte una liga donde otros eligen una hora que les quede a los dos.",
        blocks: [
          text(
            "Una liga para agendar ofrece horarios libres de tus calendarios dentro de las horas que fijes. Quien la abre elige una hora y la reunión cae en tu calendario.",
          ),
          steps([
            "Abre Ligas desde la barra lateral.",
            "Crea una liga: nombre, duración, horario semanal y preguntas para quien reserva.",
            "Copia la liga y mándala.",
          ]),
          note("Solo se ofrece tu tiempo libre: lo ocupado en cualquier calendario conectado queda fuera."),
          goto("booking"),
        ],
      },
      {
        id: "public-page",
        title: "Tu página pública",
        summary: "Una página que reúne tus ligas para agendar.",
        blocks: [
          text(
            "Tu página pública muestra tu nombre, tu foto, una breve presentación y tus ligas activas, en una dirección con tu nombre de usuario.",
          ),
          note("Cambia el nombre de usuario con cuidado: la dirección anterior deja de funcionar."),
          goto("bookingProfile"),
        ],
      },
      {
        id: "bookings",
        title: "Ver tus reservas",
        summary: "Todas las reuniones que te agendaron con tus ligas, por día.",
        blocks: [
          text(
            "Reservas muestra las reuniones que la gente agendó con tus ligas, agrupadas por día y con las respuestas de cada invitado.",
          ),
          goto("bookings"),
        ],
      },
      {
        id: "reschedule-cancel",
        title: "Cambiar de hora o cancelar una reserva",
        summary: "Mueve o cancela una reunión que alguien agendó contigo.",
        blocks: [
          steps([
            "Abre Reservas.",
            "Busca la reserva.",
            "Elige Reprogramar para escoger otra hora, o Cancelar.",
          ]),
          text("A quien reservó le llega un correo con el cambio."),
          goto("bookings"),
        ],
      },
    ],
  },
  {
    id: "desktop",
    title: "Escritorio",
    description: "Lo que hace {{app}} en tu computadora fuera de su ventana.",
    icon: "monitor",
    platforms: desktopOnly,
    articles: [
      {
        id: "tray",
        title: "Barra de menús y bandeja",
        summary: "{{app}} sigue abierto en la bandeja con tu siguiente evento.",
        blocks: [
          text(
            "Cerrar la ventana no cierra {{app}}: se queda en la bandeja junto al reloj, con un contador antes de tu siguiente evento.",
          ),
          steps([
            "Haz clic en el ícono de la bandeja para ver la agenda de hoy.",
            "Haz clic derecho para abrir {{app}}, ver la agenda de hoy, unirte al siguiente evento o salir.",
          ]),
          text("Al pasar el puntero sobre el ícono ves qué sigue y a qué hora."),
          goto("settings"),
        ],
      },
      {
        id: "widgets",
        title: "Widgets flotantes",
        summary: "Pequeños paneles en tu escritorio con tus siguientes eventos.",
        status: "new",
        blocks: [
          text(
            "Los widgets muestran el siguiente evento, el día de hoy, la semana o un reloj con el siguiente evento, sobre el escritorio o siempre encima.",
          ),
          steps([
            "Abre Ajustes.",
            "En Widgets, activa “Mostrar widgets”.",
            "Agrega un widget y elige qué muestra, dónde, su color y su tema.",
          ]),
          note("Arrastra un widget para acomodarlo; recuerda su lugar en cada monitor."),
          goto("settings"),
        ],
      },
      {
        id: "widget-drop",
        title: "Arrastrar y soltar sobre un widget",
        summary: "Suelta un archivo de calendario sobre un widget para agregar su evento.",
        status: "new",
        blocks: [
          text(
            "Suelta un archivo .ics sobre un widget y {{app}} abre su evento en el formulario de la ventana principal.",
          ),
          text(
            "Solo se aceptan archivos de calendario; cualquier otra cosa que sueltes sobre un widget se ignora.",
          ),
        ],
      },
      {
        id: "reload",
        title: "Recargar la ventana",
        summary: "Vuelve a cargar la ventana si algo se ve raro.",
        blocks: [
          text(
            "Presiona [[Mod]] [[R]] o elige “Recargar ventana” en el menú Opciones. Tu sesión sigue abierta.",
          ),
        ],
      },
      {
        id: "autostart",
        title: "Abrir al iniciar sesión",
        summary: "Abre {{app}} cuando inicias sesión en tu computadora.",
        blocks: [
          text(
            "Cuando {{app}} se abre al iniciar sesión, arranca en la bandeja sin mostrar su ventana, para que los recordatorios funcionen desde el principio.",
          ),
          goto("settings"),
        ],
      },
      {
        id: "biometric",
        title: "Touch ID y Windows Hello",
        summary: "Desbloquea {{app}} con tu huella o tu rostro.",
        blocks: [
          steps([
            "Abre Ajustes.",
            "Activa el inicio de sesión con tu huella o tu rostro.",
            "Confirma una vez con tu huella o tu rostro.",
          ]),
          note("Tu huella nunca sale de la computadora; el sistema solo le confirma a {{app}} que eres tú."),
          goto("settings"),
        ],
      },
      {
        id: "linux",
        title: "Limitaciones en Linux",
        summary: "En Linux, las funciones de escritorio dependen de los servicios que ofrece tu escritorio.",
        blocks: [
          text(
            "En Linux, {{app}} se apoya en los servicios de tu escritorio: la bandeja necesita un anfitrión StatusNotifier, las notificaciones el servicio de notificaciones de freedesktop, los recordatorios en voz alta speech-dispatcher, pausar la música reproductores que hablen MPRIS, el fondo de pantalla se cambia con GSettings, entrar con tu huella necesita fprintd y un dedo registrado, los calendarios de esta computadora vienen del almacén de evolution-data-server, y [[Ctrl]] [[Alt]] [[Space]] necesita una sesión X11. Si falta un servicio, solo falta esa función.",
          ),
        ],
      },
    ],
  },
  {
    id: "busyBlocks",
    title: "Bloqueos entre calendarios",
    description: "Evita que te agenden dos cosas a la misma hora.",
    icon: "padlock",
    articles: [
      {
        id: "busy-blocks",
        title: "Bloqueo de calendarios",
        summary:
          "Aparta la hora de tus reuniones en tus otros calendarios para que nadie te agende dos veces.",
        status: "new",
        blocks: [
          text(
            "Una regla de bloqueo copia cada reunión de un calendario como bloque ocupado en hasta diez de tus otros calendarios, para que quien solo ve esos calendarios sepa que estás ocupado.",
          ),
          steps([
            "Abre Ajustes y luego Bloqueo de calendarios.",
            "Elige “Nuevo bloqueo”.",
            "Escoge el calendario de origen, los calendarios que se bloquean y lo que muestran los bloques.",
            "Guarda.",
          ]),
          text(
            "Los bloques siguen a sus reuniones: si una reunión se mueve o se elimina, sus bloques también.",
          ),
          note("Los bloques no cuentan en Revisar ni en el resumen de Inicio, para no contarlos dos veces."),
          goto("calendarBlocks"),
        ],
      },
    ],
  },
  {
    id: "duplicates",
    title: "Duplicados y choques",
    description: "Ordena los eventos repetidos y las reuniones que se enciman.",
    icon: "copy",
    articles: [
      {
        id: "duplicates-review",
        title: "Revisar duplicados",
        summary: "Junta las copias de una reunión que llegaron a varios de tus calendarios.",
        status: "new",
        blocks: [
          text(
            "Revisar busca hoy y en los seis días siguientes eventos que aparecen en más de una de tus cuentas.",
          ),
          steps([
            "En Inicio, abre la tarjeta de revisión.",
            "En cada duplicado, elige qué copia conservar.",
            "Las demás copias se ocultan o se eliminan, según lo que permita su proveedor.",
          ]),
          note("Si dos eventos solo se parecen, márcalos como no duplicados y ya no te los sugerirá."),
          goto("home"),
        ],
      },
      {
        id: "conflicts",
        title: "Choques de horario",
        summary: "Ve las reuniones que se enciman y decide qué hacer.",
        status: "new",
        blocks: [
          text("Revisar también muestra las reuniones que se enciman en los próximos días."),
          text("En cada choque, abre un evento, muévelo o rechaza la invitación."),
          goto("home"),
        ],
      },
    ],
  },
  {
    id: "account",
    title: "Inicio de sesión y tu cuenta",
    description: "Cómo entras, tu privacidad y cómo eliminar tu cuenta.",
    icon: "shield",
    articles: [
      {
        id: "sign-in",
        title: "Formas de iniciar sesión",
        summary: "Entra con tu correo y contraseña, o con Google o Microsoft.",
        blocks: [
          text(
            "Tu cuenta de {{app}} puede tener contraseña y cuentas de Google o Microsoft vinculadas. Cualquiera de ellas te deja entrar.",
          ),
          text(
            "En Ajustes, en Cuentas vinculadas, vincúlalas o desvincúlalas. La única forma de entrar que te quede no se puede desvincular.",
          ),
          goto("settings"),
        ],
      },
      {
        id: "delete-account",
        title: "Eliminar tu cuenta",
        summary: "Borra tu cuenta y todo lo que el servicio guarda de ti.",
        blocks: [
          steps([
            "Abre Ajustes.",
            "Elige “Eliminar mi cuenta”.",
            "Escribe el código que te mandamos y confirma.",
          ]),
          note(
            "No se puede deshacer. Tus eventos se quedan en Google, Outlook e iCloud; solo se borra lo que guarda {{app}}.",
          ),
          goto("deleteAccount"),
        ],
      },
      {
        id: "privacy",
        title: "Privacidad",
        summary: "Qué guarda {{app}} y dónde.",
        blocks: [
          text(
            "Tus eventos se quedan con sus proveedores; el servicio de Tembrio guarda lo que necesita para mostrarlos y sincronizarlos.",
          ),
          text(
            "En esta computadora, tu sesión se guarda en el almacén de credenciales del sistema, nunca en un archivo común.",
          ),
        ],
      },
    ],
  },
  {
    id: "troubleshooting",
    title: "Solución de problemas",
    description: "Qué hacer cuando algo no funciona.",
    icon: "tool",
    articles: [
      {
        id: "reconnect",
        title: "Una cuenta pide reconectarse",
        summary: "Cuando un proveedor retira el acceso, vuelve a conectar la cuenta.",
        blocks: [
          text(
            "Si un proveedor deja de darle acceso a {{app}} (cambiaste la contraseña o quitaste el permiso), la cuenta muestra Reconectar y sus eventos dejan de actualizarse.",
          ),
          steps([
            "Abre Cuentas.",
            "Elige Reconectar en la cuenta.",
            "Inicia sesión otra vez y da el permiso.",
          ]),
          goto("accounts"),
        ],
      },
      {
        id: "ics-link-stopped",
        title: "La liga de un calendario suscrito dejó de funcionar",
        summary: "Si la liga publicada cambia o desaparece, suscríbete de nuevo.",
        status: "new",
        blocks: [
          text(
            "Si quien publica el calendario quita o cambia la liga, {{app}} ya no puede leerla y el calendario deja de actualizarse.",
          ),
          steps([
            "Pide la liga nueva a quien publica el calendario.",
            "En Cuentas, desconecta la suscripción anterior.",
            "Suscríbete otra vez con la liga nueva.",
          ]),
          goto("accounts"),
        ],
      },
      {
        id: "google-unverified",
        title: "Google dice que la app no está verificada",
        summary: "Qué significa el aviso al iniciar sesión con Google.",
        blocks: [
          text(
            "Google puede mostrar un aviso mientras revisa las apps que leen calendarios. La página de inicio de sesión sigue siendo de Google.",
          ),
          text("Revisa que la dirección del navegador sea de Google y sigue adelante para dar el permiso."),
        ],
      },
      {
        id: "icloud-password",
        title: "iCloud no acepta la contraseña",
        summary: "iCloud necesita una contraseña de app, no la de tu ID de Apple.",
        blocks: [
          text(
            "iCloud rechaza desde otros programas la contraseña normal de tu ID de Apple; solo acepta una contraseña de app.",
          ),
          steps([
            "Entra a tu cuenta de Apple.",
            "En Inicio de sesión y seguridad, crea una contraseña de app.",
            "Escríbela en {{app}} tal como aparece.",
          ]),
          note(
            "Necesitas tener activada la autenticación de dos factores para que Apple te ofrezca contraseñas de app.",
          ),
          goto("accounts"),
        ],
      },
      {
        id: "outlook-admin",
        title: "Outlook pide la aprobación de tu empresa",
        summary: "Una cuenta de trabajo puede necesitar el permiso de tu administrador.",
        blocks: [
          text(
            "Algunas organizaciones solo dejan que apps aprobadas entren a los calendarios de trabajo. Si Microsoft pide la aprobación de un administrador, pide a tu equipo de sistemas que autorice {{app}} y vuelve a conectar.",
          ),
        ],
      },
      {
        id: "notifications-permission",
        title: "No me llegan los avisos",
        summary: "Revisa qué impide que te lleguen los recordatorios.",
        blocks: [
          text(
            "Los avisos de escritorio necesitan que {{app}} esté abierto (basta con la bandeja) y que el sistema permita sus notificaciones. Revisa también que “Recordatorio antes de cada evento” esté activado.",
            true,
          ),
          note("Los modos No molestar o de concentración del sistema retienen las notificaciones.", true),
          goto("settings", true),
        ],
      },
      {
        id: "linux-dev",
        title: "Funciones que faltan en Linux",
        summary: "Qué función depende de qué servicio de un escritorio Linux.",
        platforms: desktopOnly,
        blocks: [
          text(
            "Sin un anfitrión StatusNotifier no hay ícono en la bandeja; sin el servicio de notificaciones de freedesktop no hay notificaciones de escritorio; sin speech-dispatcher no hay recordatorios en voz alta; los reproductores que no hablan MPRIS no se pausan; sin GSettings no cambia el fondo de pantalla; sin fprintd no puedes entrar con tu huella; sin evolution-data-server no se pueden conectar los calendarios de esta computadora; y en Wayland sin X11, [[Ctrl]] [[Alt]] [[Space]] no funciona desde otros programas: dentro de la ventana de {{app}} usa [[Mod]] [[K]].",
          ),
        ],
      },
    ],
  },
];
