// Written by tools/make_web_texts.py from data/lang/*.json.
window.mgTexts = {
 "de": {
  "again": "Noch einmal spielen",
  "bye": "TSCHÜSS!",
  "loadFailed": "Das Spiel konnte nicht geladen werden. Lade die Seite neu.",
  "stopped": "Das Spiel wurde beendet. Lade die Seite neu, um weiterzuspielen.",
  "turn": "Dreh dein Gerät"
 },
 "en": {
  "again": "Play again",
  "bye": "BYE!",
  "loadFailed": "The game could not load. Reload the page to try again.",
  "stopped": "The game stopped. Reload the page to play again.",
  "turn": "Turn your device"
 },
 "es": {
  "again": "Jugar otra vez",
  "bye": "¡ADIÓS!",
  "loadFailed": "No se pudo cargar el juego. Vuelve a cargar la página.",
  "stopped": "El juego se ha detenido. Vuelve a cargar la página para jugar.",
  "turn": "Gira tu dispositivo"
 },
 "fr": {
  "again": "Rejouer",
  "bye": "AU REVOIR !",
  "loadFailed": "Le jeu n'a pas pu se charger. Recharge la page.",
  "stopped": "Le jeu s'est arrêté. Recharge la page pour rejouer.",
  "turn": "Tourne ton appareil"
 },
 "it": {
  "again": "Gioca ancora",
  "bye": "CIAO!",
  "loadFailed": "Impossibile caricare il gioco. Ricarica la pagina.",
  "stopped": "Il gioco si è fermato. Ricarica la pagina per giocare ancora.",
  "turn": "Ruota il dispositivo"
 },
 "nl": {
  "again": "Opnieuw spelen",
  "bye": "DOEI!",
  "loadFailed": "Het spel kon niet laden. Laad de pagina opnieuw.",
  "stopped": "Het spel is gestopt. Laad de pagina opnieuw om verder te spelen.",
  "turn": "Draai je apparaat"
 },
 "pl": {
  "again": "Zagraj jeszcze raz",
  "bye": "PA, PA!",
  "loadFailed": "Nie udało się wczytać gry. Odśwież stronę.",
  "stopped": "Gra się zatrzymała. Odśwież stronę, aby zagrać ponownie.",
  "turn": "Obróć urządzenie"
 },
 "pt": {
  "again": "Jogar de novo",
  "bye": "TCHAU!",
  "loadFailed": "Não foi possível carregar o jogo. Recarregue a página.",
  "stopped": "O jogo parou. Recarregue a página para jogar de novo.",
  "turn": "Vire o seu aparelho"
 }
};
