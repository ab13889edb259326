// The service answers in the language of Accept-Language: "en-US" or "es-MX" (Spanish is the default).
export type Lang = 'en' | 'es';

export function langOf(header: string | undefined): Lang {
  return header && header.trim().toLowerCase().startsWith('en') ? 'en' : 'es';
}

type Params = Record<string, string | number>;

const messages = {
  required: ['This field is required.', 'Este campo es obligatorio.'],
  string: ['Must be a text.', 'Debe ser un texto.'],
  integer: ['Must be a whole number.', 'Debe ser un número entero.'],
  boolean: ['Must be true or false.', 'Debe ser verdadero o falso.'],
  object: ['Must be an object.', 'Debe ser un objeto.'],
  list: ['Must be a list.', 'Debe ser una lista.'],
  malformed: ['The request body is not valid JSON.', 'El cuerpo de la solicitud no es JSON válido.'],
  email: ['Enter a valid email.', 'Escribe un correo válido.'],
  maxLength: ['Use at most {max} characters.', 'Usa como máximo {max} caracteres.'],
  minLength: ['Use at least {min} characters.', 'Usa al menos {min} caracteres.'],
  between: ['Must be between {min} and {max}.', 'Debe estar entre {min} y {max}.'],
  listSize: ['Give between {min} and {max} items.', 'Indica entre {min} y {max} elementos.'],
  oneOf: ['Must be one of: {values}.', 'Debe ser uno de: {values}.'],
  pattern: ['The format is not valid.', 'El formato no es válido.'],
  privateAddress: [
    'Use a public address: local, private and sign-in addresses are not reachable.',
    'Usa una dirección pública: las locales, privadas o con datos de acceso no están disponibles.',
  ],
  instant: ['Must be an ISO-8601 date and time.', 'Debe ser una fecha y hora ISO-8601.'],
  date: ['Must be a date (YYYY-MM-DD).', 'Debe ser una fecha (AAAA-MM-DD).'],
  timeZone: ['Unknown time zone.', 'Zona horaria desconocida.'],
  endBeforeStart: ['The end must be after the start.', 'El final debe ser posterior al inicio.'],
  duplicate: ['This value is repeated.', 'Este valor está repetido.'],
  past: ['That time has passed.', 'Esa hora ya pasó.'],
  credentials: ['The email or the password is wrong.', 'El correo o la contraseña no son correctos.'],
  emailTaken: ['This email is already registered.', 'Este correo ya está registrado.'],
  handleTaken: ['This username is already taken.', 'Este nombre de usuario ya está en uso.'],
  slugTaken: ['You already have a link with this address.', 'Ya tienes un enlace con esta dirección.'],
  codeInvalid: ['The code is wrong or has expired.', 'El código es incorrecto o ha caducado.'],
  passwordMismatch: ["The passwords don't match.", 'Las contraseñas no coinciden.'],
  currentPassword: ['The current password is wrong.', 'La contraseña actual es incorrecta.'],
  unauthenticated: ['Your session has ended. Sign in again.', 'Tu sesión terminó. Inicia sesión de nuevo.'],
  notFound: ['Not found.', 'No encontrado.'],
  methodNotAllowed: ['Method not allowed.', 'Método no permitido.'],
  tooLarge: ['The request is too large.', 'La solicitud es demasiado grande.'],
  tooOften: [
    'You synced a moment ago. Try again in a minute.',
    'Sincronizaste hace un momento. Inténtalo en un minuto.',
  ],
  tooManyAttempts: [
    'Too many tries. Wait a few minutes and try again.',
    'Demasiados intentos. Espera unos minutos e inténtalo de nuevo.',
  ],
  foreignHost: ['This address is not served here.', 'Esta dirección no se atiende aquí.'],
  foreignOrigin: ['This form was sent from another site.', 'Este formulario se envió desde otro sitio.'],
  mediaType: ['Send the body as {type}.', 'Envía el cuerpo como {type}.'],
  serverError: ['Something went wrong on our side.', 'Algo salió mal de nuestro lado.'],
  readOnlyAccount: ["This calendar can't take new events.", 'Este calendario no admite eventos nuevos.'],
  readOnlyEvent: ["This event can't be changed here.", 'Este evento no se puede cambiar aquí.'],
  primaryVisible: [
    'The main calendar always stays visible.',
    'El calendario principal siempre está visible.',
  ],
  notGuest: ['You organize this event.', 'Tú organizas este evento.'],
  untitledEvent: ['(No title)', '(Sin título)'],
  eventAdded: ['Added on another device.', 'Se agregó en otro dispositivo.'],
  eventChanged: ['Changed on another device.', 'Se cambió en otro dispositivo.'],
  eventRemoved: ['Removed on another device.', 'Se eliminó en otro dispositivo.'],
  foreignChannel: ["You can't listen on this channel.", 'No puedes escuchar este canal.'],
  unknownSocket: ['No connection has this id.', 'Ninguna conexión tiene este identificador.'],
  hasGuests: [
    'This copy has guests: deleting it cancels the meeting for them.',
    'Esta copia tiene invitados: al borrarla se cancela la reunión para ellos.',
  ],
  organizerHide: [
    'You organize this copy and it has guests: hidden here, it stays on their calendars.',
    'Tú organizas esta copia y tiene invitados: oculta aquí, sigue en sus calendarios.',
  ],
  busy: ['You already have something at that time.', 'Ya tienes algo a esa hora.'],
  notOpen: ['This invitation is closed.', 'Esta invitación está cerrada.'],
  guestConflict: ['Not everyone can make this time: {names}.', 'No todos pueden a esta hora: {names}.'],
  notBookable: ["This link can't take bookings.", 'Este enlace no admite reservas.'],
  notFree: ['That time is not free.', 'Esa hora no está libre.'],
  notReschedulable: ["This booking can't be moved.", 'Esta reserva no se puede mover.'],
  cancelled: ['This booking is cancelled.', 'Esta reserva está cancelada.'],
  unknownAccount: ['Choose one of your accounts.', 'Elige una de tus cuentas.'],
  unknownCalendar: ['Choose one of your calendars.', 'Elige uno de tus calendarios.'],
  notRegistered: ['No account uses this identity yet.', 'Ninguna cuenta usa esta identidad todavía.'],
  identityTaken: ['This identity belongs to another account.', 'Esta identidad pertenece a otra cuenta.'],
  lastSignIn: [
    'Set a password before removing your last sign-in.',
    'Crea una contraseña antes de quitar tu último acceso.',
  ],
  image: ['Choose a PNG, JPEG or WebP image up to 5 MB.', 'Elige una imagen PNG, JPEG o WebP de hasta 5 MB.'],
  codeSent: ['We sent you a code.', 'Te enviamos un código.'],
  done: ['Done.', 'Listo.'],
  invitationSent: ['Invitation sent to {count} guests.', 'Invitación enviada a {count} invitados.'],
  syncStarted: ['Sync started.', 'Sincronización iniciada.'],
  invalid: ['Some fields need a change.', 'Algunos campos necesitan un cambio.'],
} as const satisfies Record<string, readonly [string, string]>;

export type MsgKey = keyof typeof messages;

export function t(lang: Lang, key: MsgKey, params: Params = {}): string {
  const text = messages[key][lang === 'en' ? 0 : 1];
  return text.replace(/\{(\w+)\}/g, (whole, name: string) => (name in params ? String(params[name]) : whole));
}
